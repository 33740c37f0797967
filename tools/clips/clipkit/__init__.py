"""Drawing and encoding kit of the clip generator: shaded orbital shapes, text, ffmpeg output."""
