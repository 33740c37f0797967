#!/usr/bin/python3
"""What a playing clip costs the desktop's sound server: the player control and ffplay play the
same clip with sound, in turns (interleaved rounds), into a private sound server (PulseAudio
with one null sink, as a desktop's server with its sound card). Over a stretch of the play the
server's wake-ups (context switches of all its threads) and CPU are counted, and the player's
own CPU. Nothing is asserted: the figures are for reading.

    /usr/bin/python3 bench/media/sound_server_bench.py --player build/bench/media/media_bench_player
                     [--ffplay PATH] [--seconds N] [--rounds N]

  server wake-ups/s   context switches of the sound server's threads per second
  server CPU          the server's user + system time over the stretch, in % of one core
  player CPU          the same for the playing process
  sum                 player and server together

Median and range over the rounds. The stretch starts three seconds into the play, after the
server's null sink has taken the stream in (an idle null sink takes up to two seconds).
Needs: Xvfb, ffmpeg, ffplay, pulseaudio and pactl.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def wakeups(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def start_display():
    if os.environ.get("DISPLAY"):
        return None, os.environ["DISPLAY"]
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return server, ":" + numbers.readline().strip()


def start_sound_server(folder):
    socket = os.path.join(folder, "native")
    env = dict(os.environ, XDG_RUNTIME_DIR=folder)
    server = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                               "-L", "module-null-sink sink_name=bench rate=44100",
                               "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(socket):
            return server, f"unix:{socket}"
        time.sleep(0.1)
    raise RuntimeError("the sound server did not start")


def make_clip(folder, seconds):
    path = os.path.join(folder, "clip.avi")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc=size=320x240:rate=15:duration={seconds}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=44100:duration={seconds}",
                    "-c:v", "mjpeg", "-q:v", "5", "-c:a", "pcm_s16le", "-ac", "2", path], check=True)
    return path


def measure(command, env, server_pid, seconds):
    player = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(3)
        server_cpu, server_wakes, player_cpu = cpu_seconds(server_pid), wakeups(server_pid), cpu_seconds(player.pid)
        began = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - began
        return {"wakes": (wakeups(server_pid) - server_wakes) / elapsed,
                "server": (cpu_seconds(server_pid) - server_cpu) / elapsed * 100,
                "player": (cpu_seconds(player.pid) - player_cpu) / elapsed * 100}
    finally:
        player.kill()
        player.wait()


def spread(values):
    return f"{statistics.median(values):8.2f} ({min(values):.2f}-{max(values):.2f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--player", required=True, help="media_bench_player")
    parser.add_argument("--ffplay", default=shutil.which("ffplay") or "ffplay")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--rounds", type=int, default=5)
    options = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="ulix-sound-bench-")
    os.chmod(folder, 0o700)
    display_server, display = start_display()
    sound_server, address = start_sound_server(folder)
    try:
        clip = make_clip(folder, int(options.seconds) + 10)
        env = dict(os.environ, DISPLAY=display, PULSE_SERVER=address, SDL_AUDIODRIVER="pulseaudio",
                   QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=folder)
        commands = {"ours": [options.player, "play", clip],
                    "ffplay": [options.ffplay, "-hide_banner", "-loglevel", "quiet", "-autoexit", clip]}
        figures = {name: [] for name in commands}
        for round_number in range(options.rounds):
            for name, command in commands.items():
                figures[name].append(measure(command, env, sound_server.pid, options.seconds))
            print(f"round {round_number + 1} of {options.rounds} done", file=sys.stderr)
        print(f"{options.seconds:.0f} s of a 320x240 clip with 44.1 kHz stereo sound, {options.rounds} interleaved rounds")
        print(f"{'':22}{'ours':>24}{'ffplay':>24}")
        for key, label in (("wakes", "server wake-ups/s"), ("server", "server CPU %"), ("player", "player CPU %")):
            print(f"{label:22}{spread([r[key] for r in figures['ours']]):>24}{spread([r[key] for r in figures['ffplay']]):>24}")
        sums = {name: [r["server"] + r["player"] for r in rounds] for name, rounds in figures.items()}
        print(f"{'sum CPU %':22}{spread(sums['ours']):>24}{spread(sums['ffplay']):>24}")
        print(f"{'sum, ours / ffplay':22}{statistics.median(sums['ours']) / statistics.median(sums['ffplay']):>24.2f}")
    finally:
        sound_server.terminate()
        sound_server.wait()
        if display_server:
            display_server.terminate()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
