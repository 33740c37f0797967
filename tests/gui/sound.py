"""A private sound server for the window tests: PulseAudio with one null sink, reached through a
socket of its own, whose monitor tells what the programs played."""
import array
import os
import shutil
import subprocess
import tempfile
import time

RATE = 44100


class SoundServer:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="ulix-sound-")
        os.chmod(self.folder, 0o700)
        socket = os.path.join(self.folder, "native")
        self.env = {"PULSE_SERVER": f"unix:{socket}"}
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.folder, **self.env)
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", f"module-null-sink sink_name=test rate={RATE}",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.environment = environment
        for _ in range(100):
            if self._pactl("info").returncode == 0:
                return
            time.sleep(0.1)
        raise RuntimeError("the sound server did not start")

    def _pactl(self, *arguments):
        return subprocess.run(["pactl", *arguments], env=self.environment, capture_output=True, text=True)

    def streams(self):
        """How many streams play into the sink now."""
        listing = self._pactl("list", "short", "sink-inputs").stdout
        return len([line for line in listing.splitlines() if line.strip()])

    def loudest(self, seconds=2.0):
        """The loudest sample the sink played during the next seconds."""
        recorder = subprocess.Popen(["parec", "--raw", "--format=s16le", "--channels=1", f"--rate={RATE}",
                                     "--latency-msec=50", "-d", "test.monitor"], env=self.environment, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        recorder.terminate()
        samples = array.array("h")
        data = recorder.communicate()[0]
        samples.frombytes(data[:len(data) // 2 * 2])
        return max((abs(sample) for sample in samples), default=0)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        shutil.rmtree(self.folder, ignore_errors=True)
