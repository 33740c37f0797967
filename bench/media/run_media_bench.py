#!/usr/bin/env python3
"""Measures the media player control beside ffplay on the same clips and prints the figures
side by side. Nothing is asserted: the figures are for reading.

    run_media_bench.py --player PATH [--ffplay PATH] [--ffmpeg PATH] [--work DIR]
                       [--viewer-clip CLIP] [--loop-clip CLIP] [--loops N] [--runs N]

Figures:
  time to first frame   from starting the process to the first picture painted (ours) or
                        filtered for display (ffplay's showinfo line), median of --runs runs
  CPU per second        user + system time over wall time while playing the viewer clip once
  peak memory           the largest resident size while playing the viewer clip once
  memory after loops    the resident size after 10 and after --loops plays of a short clip,
                        played again at every end as the about window does
  loop overrun          how much longer than the clip one loop takes, on average (ffplay's
                        estimated from its whole run time)
  slow audio device     how long one play of the viewer clip takes when the audio device
                        takes the sound at half the pace (SDL's disk output with a delay):
                        a picture that follows the audio clock takes twice the clip's length

Both programs run in a private X server (Xvfb) unless DISPLAY is set, with SDL's dummy
audio output, which takes the sound at the real pace like a sound card.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def make_clip(ffmpeg, path, arguments):
    if os.path.exists(path):
        return path
    print(f"making {os.path.basename(path)} ...", file=sys.stderr)
    subprocess.run([ffmpeg, "-v", "error", "-y", *arguments, path + ".part.avi"], check=True)
    os.replace(path + ".part.avi", path)
    return path


def start_display():
    """A private X server; returns (display, process) or (None, None) when DISPLAY is set."""
    if os.environ.get("DISPLAY"):
        return None, None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = ":" + numbers.readline().strip()
    return display, server


def environment(display):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QT_QPA_PLATFORM="xcb")
    if display:
        env["DISPLAY"] = display
    return env


def time_until_line(command, env, marker, stream_name):
    """Seconds from starting `command` until it prints a line containing `marker`."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, text=True, errors="replace",
                               stdout=subprocess.PIPE if stream_name == "stdout" else subprocess.DEVNULL,
                               stderr=subprocess.PIPE if stream_name == "stderr" else subprocess.DEVNULL)
    stream = process.stdout if stream_name == "stdout" else process.stderr
    elapsed = None
    for line in stream:
        if marker in line:
            elapsed = time.monotonic() - started
            break
    process.kill()
    process.wait()
    return elapsed


def run_measured(command, env):
    """Runs to the end; returns (wall seconds, CPU seconds, peak resident MB, standard output)."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    output = process.stdout.read()
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = 0
    wall = time.monotonic() - started
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, output


def resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def ffplay_loops(ffplay, clip, loops, clip_seconds, env):
    """ffplay -loop: the resident size once about 10 loops have played and just before it ends."""
    started = time.monotonic()
    process = subprocess.Popen([ffplay, "-hide_banner", "-loglevel", "quiet", "-autoexit", "-loop", str(loops), clip],
                               env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after_ten = last = None
    startup = 0.5  # about what ffplay takes to show its first frame here
    while process.poll() is None:
        sample = resident_mb(process.pid)
        if sample is not None:
            last = sample
            if after_ten is None and time.monotonic() - started >= startup + 10 * clip_seconds:
                after_ten = sample
        time.sleep(0.05)
    wall = time.monotonic() - started
    overrun_ms = ((wall - startup) / loops - clip_seconds) * 1000
    return after_ten, last, overrun_ms


def parse_figures(output):
    figures = {}
    for line in output.splitlines():
        name, _, value = line.partition(" ")
        try:
            figures[name] = float(value)
        except ValueError:
            pass
    return figures


def clip_seconds(ffprobe, clip):
    result = subprocess.run([ffprobe, "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", clip],
                            capture_output=True, text=True, check=True)
    return float(result.stdout.strip())


def fmt(value, digits=1):
    return "-" if value is None else f"{value:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--player", required=True, help="media_bench_player")
    parser.add_argument("--ffplay", default=shutil.which("ffplay") or "ffplay")
    parser.add_argument("--ffmpeg", default=shutil.which("ffmpeg") or "ffmpeg")
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "media-bench"),
                        help="where the generated clips are kept between runs")
    parser.add_argument("--viewer-clip", help="a 600 x 400 clip; made with Cinepak and PCM sound when not given")
    parser.add_argument("--loop-clip", help="a short clip to loop; made with MJPEG when not given")
    parser.add_argument("--loops", type=int, default=1000)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()

    os.makedirs(options.work, exist_ok=True)
    viewer = options.viewer_clip or make_clip(options.ffmpeg, os.path.join(options.work, "viewer-cinepak.avi"), [
        "-f", "lavfi", "-i", "testsrc2=s=600x400:r=15:d=5", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=5",
        "-c:v", "cinepak", "-c:a", "pcm_s16le"])
    looped = options.loop_clip or make_clip(options.ffmpeg, os.path.join(options.work, "loop-mjpeg.avi"), [
        "-f", "lavfi", "-i", "testsrc2=s=150x150:r=25:d=0.12", "-c:v", "mjpeg", "-pix_fmt", "yuvj420p"])
    ffprobe = os.path.join(os.path.dirname(options.ffmpeg), "ffprobe")
    ffprobe_program = ffprobe if os.path.exists(ffprobe) else "ffprobe"
    loop_seconds = clip_seconds(ffprobe_program, looped)

    display, server = start_display()
    try:
        env = environment(display)
        rows = []

        ours_first = [time_until_line([options.player, "first-frame", viewer], env, "first-frame", "stdout")
                      for _ in range(options.runs)]
        theirs_first = [time_until_line([options.ffplay, "-hide_banner", "-vf", "showinfo", viewer], env, " n:", "stderr")
                        for _ in range(options.runs)]
        rows.append(("time to first frame (ms, median)",
                     fmt(statistics.median(t for t in ours_first if t) * 1000),
                     fmt(statistics.median(t for t in theirs_first if t) * 1000)))

        ours_wall, ours_cpu, ours_peak, _ = run_measured([options.player, "play", viewer], env)
        theirs_wall, theirs_cpu, theirs_peak, _ = run_measured(
            [options.ffplay, "-hide_banner", "-loglevel", "quiet", "-autoexit", viewer], env)
        rows.append(("CPU per second of playback (%)", fmt(100 * ours_cpu / ours_wall), fmt(100 * theirs_cpu / theirs_wall)))
        rows.append(("peak memory, one play (MB)", fmt(ours_peak), fmt(theirs_peak)))

        slow_audio = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.devnull, SDL_DISKAUDIODELAY="46")
        ours_slow, _, _, _ = run_measured([options.player, "play", viewer], slow_audio)
        theirs_slow, _, _, _ = run_measured([options.ffplay, "-hide_banner", "-loglevel", "quiet", "-autoexit", viewer], slow_audio)
        rows.append((f"one play, audio device at half pace (s, clip {clip_seconds(ffprobe_program, viewer):.1f})",
                     fmt(ours_slow), fmt(theirs_slow)))

        theirs = {}
        thread = threading.Thread(target=lambda: theirs.update(
            zip(("ten", "all", "overrun"), ffplay_loops(options.ffplay, looped, options.loops, loop_seconds, env))))
        thread.start()
        _, _, _, output = run_measured([options.player, "loops", looped, str(options.loops)], env)
        thread.join()
        ours = parse_figures(output)
        to_mb = lambda kb: None if kb is None else kb / 1024  # noqa: E731
        rows.append(("memory after 10 loops (MB)", fmt(to_mb(ours.get("rss-kb-after-10-loops"))), fmt(theirs.get("ten"))))
        rows.append((f"memory after {options.loops} loops (MB)", fmt(to_mb(ours.get("rss-kb-after-all-loops"))),
                     fmt(theirs.get("all"))))
        rows.append(("mean loop overrun (ms)", fmt(ours.get("mean-loop-overrun-ms")), fmt(theirs.get("overrun"))))
        rows.append(("longest loop overrun (ms)", fmt(ours.get("longest-loop-overrun-ms")), "-"))
    finally:
        if server:
            server.kill()
            server.wait()

    print(f"viewer clip: {viewer}")
    print(f"loop clip:   {looped} ({loop_seconds * 1000:.0f} ms)")
    width = max(len(row[0]) for row in rows)
    print(f"{'figure':<{width}}  {'media player':>12}  {'ffplay':>8}")
    for name, ours_value, theirs_value in rows:
        print(f"{name:<{width}}  {ours_value:>12}  {theirs_value:>8}")


if __name__ == "__main__":
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    main()
