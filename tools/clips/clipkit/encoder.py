"""Feeds frames to the ffmpeg command line, which encodes them with libavcodec into AVI.

MPEG-4 visual video (the codec ffmpeg calls mpeg4, tagged XVID) in an AVI file is what
FFmpeg both writes and reads without extra libraries, and what old-style AVI players
expect. The clip is written to a temporary name
beside its place and moved there only when ffmpeg succeeded, so a failed run never leaves
a broken clip where a good one was.
"""

import os
import shutil
import subprocess


class EncodeError(RuntimeError):
    pass


def ffmpeg_arguments(size, fps, path, quality=4):
    """The ffmpeg command that reads raw RGB frames from its input and writes `path`."""
    width, height = size
    return ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{width}x{height}", "-r", str(fps), "-i", "-",
            "-c:v", "mpeg4", "-vtag", "XVID", "-q:v", str(quality), "-pix_fmt", "yuv420p",
            # A key frame every two seconds; rate-distortion decisions, four motion vectors per
            # block and AC prediction: a third smaller at the same quality.
            "-g", str(2 * fps), "-mbd", "rd", "-trellis", "1",
            # One thread and no version strings: the same frames give the same file on every run.
            "-threads", "1", "-fflags", "+bitexact", "-flags:v", "+mv4+aic+bitexact",
            "-f", "avi", path]


class ClipEncoder:
    """Context manager: `with ClipEncoder(path, size, fps) as encoder: encoder.write(image)`."""

    def __init__(self, path, size, fps, quality=4):
        if size[0] % 2 or size[1] % 2:
            raise EncodeError(f"{path}: frame size {size[0]}x{size[1]} must be even for 4:2:0 video")
        self.path = path
        self.size = tuple(size)
        self.fps = fps
        self.quality = quality
        self.partial_path = path + ".partial"
        self.process = None
        self.message = ""

    def __enter__(self):
        if shutil.which("ffmpeg") is None:
            raise EncodeError("ffmpeg is not installed: install the Debian package ffmpeg "
                              "(scripts/install-deps.sh lists it)")
        folder = os.path.dirname(os.path.abspath(self.path))
        try:
            os.makedirs(folder, exist_ok=True)
        except OSError as error:
            raise EncodeError(f"{self.path}: cannot make the folder {folder}: {error.strerror}") from None
        self.process = subprocess.Popen(ffmpeg_arguments(self.size, self.fps, self.partial_path, self.quality),
                                        stdin=subprocess.PIPE, stderr=subprocess.PIPE)
        return self

    def write(self, image):
        if image.size != self.size or image.mode != "RGB":
            raise EncodeError(f"{self.path}: frame is {image.mode} {image.size[0]}x{image.size[1]}, "
                              f"the clip needs RGB {self.size[0]}x{self.size[1]}")
        self.write_bytes(image.tobytes())

    def write_bytes(self, frame_bytes):
        """One frame as raw RGB bytes, rows top to bottom."""
        expected = self.size[0] * self.size[1] * 3
        if len(frame_bytes) != expected:
            raise EncodeError(f"{self.path}: frame has {len(frame_bytes)} bytes, a {self.size[0]}x{self.size[1]} "
                              f"RGB frame has {expected}")
        try:
            self.process.stdin.write(frame_bytes)
        except BrokenPipeError:
            raise EncodeError(f"{self.path}: ffmpeg stopped reading frames: {self._errors()}") from None

    def _errors(self):
        """What ffmpeg said, once it has ended (read once; its error pipe is then closed)."""
        if not self.process.stderr.closed:
            self.message = self.process.stderr.read().decode(errors="replace").strip()
            self.process.stderr.close()
        status = self.process.wait()
        return self.message or f"exit status {status}"

    def __exit__(self, error_type, error, trace):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        if error_type is not None:
            self.process.kill()
            self._errors()
            self._remove_partial()
            return False
        message = self._errors()
        if self.process.returncode != 0:
            self._remove_partial()
            raise EncodeError(f"{self.path}: ffmpeg failed ({message})")
        os.replace(self.partial_path, self.path)
        return False

    def _remove_partial(self):
        if os.path.exists(self.partial_path):
            os.remove(self.partial_path)
