"""The clips of the tutorial, one module per clip or family of clips."""
