#!/usr/bin/python3
"""Measures how far the viewer's sound is from its picture, and where the picture sits, as a
teacher's clips would show it: clips of several sizes, pixel aspects and sound formats, each
with a white flash and a beep at the start of every second, are played in the viewer in a
private X server with a private sound server whose only output is a null sink. ffmpeg
records the panel (x11grab, 50 pictures a second, stamped with the wall clock) while the
sink's monitor is read alongside (see SoundRecorder), and the offset of every beep from its flash is printed per clip.
Nothing is asserted: the figures are for reading.

    /usr/bin/python3 bench/media/av_sync_bench.py [--seconds N] [--only NAME ...]

  offset      beep onset minus flash onset, median and range over the clip's seconds;
              negative: the sound leads the picture. The picture is grabbed every 20 ms,
              so a flash is seen 0-20 ms late (10 ms on average) by the recording itself.
  in the file the offset the clip's own timestamps and decoded sound give (an MP3 coder's
              delay, a muxer's shift); "viewer" is the offset less this: the viewer's own part
  drift       the median offset of the last five seconds minus that of the first five
  picture     the rectangle of the panel the flash lights, in panel coordinates

Needs (after a build): Xvfb, xdotool, ffmpeg with x11grab, pulseaudio and its pactl and parec.
--seconds 600 shows the drift over ten minutes.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
os.environ.setdefault("ULIX_RUN_DIR", os.path.join(ROOT, "build", "ulix"))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
from harness import XServer, Desktop, ProgramFolder, Program  # noqa: E402

VIEW = (238, 129)
PANEL = (VIEW[0] + 20, VIEW[1] + 54, 600, 400)
PLAY = (VIEW[0] + 57, VIEW[1] + 489)
RATE = 44100

# name, picture size, pixel aspect, ffmpeg output arguments
CLIPS = [
    ("mpeg4-pcm-600x400", "600x400", None, ["-c:v", "mpeg4", "-q:v", "3", "-c:a", "pcm_s16le"]),
    ("mpeg4-mp3-600x400", "600x400", None, ["-c:v", "mpeg4", "-q:v", "3", "-c:a", "libmp3lame", "-b:a", "128k"]),
    ("mpeg4-adpcm-600x400", "600x400", None, ["-c:v", "mpeg4", "-q:v", "3", "-c:a", "adpcm_ima_wav"]),
    ("mpeg4-pcm22k-mono-600x400", "600x400", None, ["-c:v", "mpeg4", "-q:v", "3", "-c:a", "pcm_s16le", "-ar", "22050"]),
    ("h264-bframes-pcm-600x400", "600x400", None,
     ["-c:v", "libx264", "-bf", "3", "-pix_fmt", "yuv420p", "-preset", "fast", "-c:a", "pcm_s16le"]),
    ("h264-bframes-mp3-640x360", "640x360", None,
     ["-c:v", "libx264", "-bf", "3", "-pix_fmt", "yuv420p", "-preset", "fast", "-c:a", "libmp3lame"]),
    ("mjpeg-pcm-97x61", "97x61", None, ["-c:v", "mjpeg", "-q:v", "3", "-c:a", "pcm_s16le"]),
    ("mpeg4-pcm-1280x768", "1280x768", None, ["-c:v", "mpeg4", "-q:v", "3", "-c:a", "pcm_s16le"]),
    ("mpeg4-pcm-300x400-2to1", "300x400", "2", ["-c:v", "mpeg4", "-q:v", "3", "-c:a", "pcm_s16le"]),
]


def make_clip(path, size, aspect, arguments, seconds):
    picture = (f"color=c=black:s={size}:r=25:d={seconds},"
               "drawbox=color=white:t=fill:enable='lt(mod(t\\,1)\\,0.08)'")
    if aspect:
        picture += f",setsar={aspect}"
    # Worked out sample by sample: a filter's enable option acts on whole frames of 1,024
    # samples, which would start the beeps up to 23 ms after their flashes in the clip itself.
    sound = (f"aevalsrc='if(lt(mod(t\\,1)\\,0.05)\\,0.125*sin(2*PI*1000*t)\\,0)':"
             f"sample_rate={RATE}:duration={seconds}")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", sound,
                    *arguments, path], check=True)


class SoundServer:
    """A private sound server with one null sink, reached through its own socket."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="ulix-sound-")
        os.chmod(self.folder, 0o700)
        self.socket = os.path.join(self.folder, "native")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, PULSE_SERVER=f"unix:{self.socket}")
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", f"module-null-sink sink_name=bench rate={RATE}",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0:
                return
            time.sleep(0.1)
        raise RuntimeError("the sound server did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def record_picture(desktop, path):
    """The panel grabbed 50 times a second, each picture stamped with the wall clock."""
    left, top, width, height = PANEL
    return subprocess.Popen(
        ["ffmpeg", "-v", "error", "-y", "-thread_queue_size", "1024", "-f", "x11grab", "-framerate", "50",
         "-video_size", f"{width}x{height}", "-i", f"{desktop.env['DISPLAY']}+{left},{top}", "-copyts",
         "-fps_mode", "passthrough", "-vf", "format=gray", "-c:v", "rawvideo", path],
        env=desktop.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class SoundRecorder(threading.Thread):
    """The sink's monitor, read as it comes. The null sink renders at a steady pace, so a
    read can only come after its last sample was heard: for each sample the reads of the
    half second after it bound when it was heard, and the tightest bound is taken. The
    sound server's own timestamps are not used: they stray by tens of milliseconds."""

    def __init__(self, sound):
        super().__init__(daemon=True)
        self.process = subprocess.Popen(
            ["parec", "--raw", "--format=s16le", "--channels=1", f"--rate={RATE}", "--latency-msec=5",
             "-d", "bench.monitor"], env=sound.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.chunks = []
        self.reads = []  # (wall clock, samples read by then)
        self.start()

    def run(self):
        count = 0
        while True:
            chunk = self.process.stdout.read1(4096)
            now = time.time()
            if not chunk:
                return
            self.chunks.append(chunk)
            count += len(chunk) // 2
            self.reads.append((now, count))

    def stop(self):
        self.process.terminate()
        self.join()
        self.process.wait()
        return self.heard_time, numpy.frombuffer(b"".join(self.chunks), numpy.int16).astype(numpy.float64)

    def heard_time(self, sample):
        reads = numpy.array(self.reads)
        times, counts = reads[:, 0], reads[:, 1]
        after = (counts >= sample) & (counts - sample < RATE // 2)
        return float(numpy.min(times[after] - (counts[after] - sample) / RATE))


def stream_times(path, stream, entry="frame=pts_time"):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, "-show_entries", entry,
                         "-of", "csv=p=0", path], capture_output=True, text=True, check=True).stdout
    return numbers(out)


def numbers(listing):
    """The numbers of an ffprobe listing, one a line; "N/A" and side data lines are left out."""
    found = []
    for line in listing.splitlines():
        try:
            found.append(float(line.split(",")[0]))
        except ValueError:
            pass
    return found


def onsets(times, levels, gap):
    """The times where the level first rises above half its range, at least `gap` apart."""
    threshold = (levels.min() + levels.max()) / 2
    found = []
    above = levels > threshold
    for index in numpy.flatnonzero(above[1:] & ~above[:-1]) + 1:
        if not found or times[index] - found[-1] > gap:
            found.append(times[index])
    return found


def offsets_between(flashes, beeps):
    """Each flash's nearest beep, less than 0.45 s away, as milliseconds after the flash."""
    offsets = []
    for flash in flashes:
        nearest = min(beeps, key=lambda beep: abs(beep - flash), default=None)
        if nearest is not None and abs(nearest - flash) < 0.45:
            offsets.append((nearest - flash) * 1000)
    return offsets


def offset_in_file(path):
    """The offset the clip's own timestamps give, decoded as any player would: the sound
    coder's delay (1,105 samples of MP3, which AVI cannot mark) and the muxer's shifts of one
    stream are in it. The viewer is right when it plays this offset."""
    frame_times = stream_times(path, "v")
    if not frame_times:
        # Pictures stored in decoding order with no presentation stamps (B-frames in AVI)
        # come out reordered and take the decoding stamps in turn, as the viewer gives them.
        frame_times = sorted(stream_times(path, "v", "packet=dts_time"))
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:v", "-fps_mode", "passthrough", "-s", "16x16",
                          "-f", "rawvideo", "-pix_fmt", "gray", "-"], capture_output=True, check=True).stdout
    brightness = numpy.frombuffer(raw, numpy.uint8).reshape(-1, 256).mean(axis=1)
    count = min(len(brightness), len(frame_times))
    flashes = onsets(numpy.array(frame_times[:count]), brightness[:count], 0.5)
    audio_start = stream_times(path, "a")[:1] or [0.0]
    pcm = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "s16le", "-ac", "1", "-ar", str(RATE),
                          "-"], capture_output=True, check=True).stdout
    envelope = numpy.abs(numpy.frombuffer(pcm, numpy.int16).astype(numpy.float64))
    beeps = [audio_start[0] + index / RATE for index in onsets(numpy.arange(len(envelope)), envelope, RATE // 2)]
    offsets = offsets_between(flashes, beeps)
    return statistics.median(offsets) if offsets else None


def analyse(path, heard_time, samples):
    left, top, width, height = PANEL
    frame_times = numpy.array(stream_times(path, "v"))
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:v", "-fps_mode", "passthrough",
                          "-f", "rawvideo", "-pix_fmt", "gray", "-"], capture_output=True, check=True).stdout
    frames = numpy.frombuffer(raw, numpy.uint8).reshape(-1, height, width)[:len(frame_times)]
    frame_times = frame_times[:len(frames)]
    brightness = frames.reshape(len(frames), -1).mean(axis=1)
    flashes = onsets(frame_times, brightness, 0.5)
    lit = frames[int(numpy.argmax(brightness))] > 245  # white; the panel's own colour is darker
    rows, columns = numpy.flatnonzero(lit.any(axis=1)), numpy.flatnonzero(lit.any(axis=0))
    placed = (f"{columns[0]},{rows[0]} {columns[-1] - columns[0] + 1}x{rows[-1] - rows[0] + 1}"
              if len(rows) else "none")
    envelope = numpy.abs(samples)
    beeps = [heard_time(sample) for sample in onsets(numpy.arange(len(envelope)), envelope, RATE // 2)]
    return offsets_between(flashes, beeps), placed


def play(desktop, sound, folder, name, seconds, work):
    store = os.path.join(work, "registry.reg")
    with open(store, "w") as out:
        out.write('REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n')
    env = {"ULIX_MACHINE_REGISTRY": store, "SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": sound.env["PULSE_SERVER"]}
    program = Program(desktop, folder, "viewer", args=[name + ".avi"], env=env)
    try:
        program.wait_for_window(640, 523, timeout=30)
        time.sleep(1)
        path = os.path.join(work, name + ".nut")
        recorder = record_picture(desktop, path)
        listener = SoundRecorder(sound)
        time.sleep(0.5)
        desktop.move(*PLAY)
        desktop.click(*PLAY)
        time.sleep(seconds + 1)
        # The picture's timestamps are the wall clock's, so it ends on an interrupt, not at a length.
        recorder.send_signal(signal.SIGINT)
        _, errors = recorder.communicate()
        heard_time, samples = listener.stop()
        if not os.path.exists(path):
            raise RuntimeError(errors.decode(errors="replace"))
    finally:
        program.stop()
    return analyse(path, heard_time, samples)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=12)
    parser.add_argument("--only", nargs="*")
    options = parser.parse_args()
    work = tempfile.mkdtemp(prefix="ulix-sync-")
    server, sound = XServer(), SoundServer()
    desktop = Desktop(server.display)
    folder = ProgramFolder(programs=("viewer",))
    os.makedirs(os.path.join(folder.path, "animation"), exist_ok=True)
    try:
        for name, size, aspect, arguments in CLIPS:
            if options.only and name not in options.only:
                continue
            clip = os.path.join(folder.path, "animation", name + ".avi")
            make_clip(clip, size, aspect, arguments, options.seconds)
            in_file = offset_in_file(clip)
            offsets, placed = play(desktop, sound, folder, name, options.seconds, work)
            if not offsets:
                print(f"{name:28} no flash and beep pairs found; picture {placed}")
                continue
            if os.environ.get("SYNC_VERBOSE"): print(" ".join(f"{value:+.0f}" for value in offsets))
            first, last = offsets[:5], offsets[-5:]
            drift = statistics.median(last) - statistics.median(first)
            median = statistics.median(offsets)
            against_file = f"in the file {in_file:+6.1f} ms, viewer {median - in_file:+6.1f} ms" if in_file is not None else "in the file -"
            print(f"{name:28} offset {median:+6.1f} ms (range {min(offsets):+.0f} .. {max(offsets):+.0f}, "
                  f"{len(offsets)} s; {against_file}), drift {drift:+.1f} ms, picture {placed}", flush=True)
    finally:
        folder.remove()
        desktop.close()
        sound.stop()
        server.stop()
        if not os.environ.get("KEEP_SYNC_WORK"): shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
