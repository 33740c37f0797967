"""A session bus of the test's own with an accessibility bus on it, started and answering
when this module is imported: a screen reader's library connects to the session bus named
when it is first imported, and ends the test with a trap when that bus has no
accessibility bus yet. Import this before pyatspi; stop() at the end of the tests."""
import os
import shutil
import subprocess
import tempfile
import time

from gi.repository import Gio, GLib

_bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
os.environ["DBUS_SESSION_BUS_ADDRESS"] = _bus.stdout.readline().strip()
# The accessibility bus's socket lies in a runtime folder of its own.
_launcher_runtime = tempfile.mkdtemp(prefix="ulix-atspi-")
_launcher_env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
_launcher_env["XDG_RUNTIME_DIR"] = _launcher_runtime
_launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=_launcher_env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _accessibility_bus_answers():
    try:
        Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, GLib.VariantType("(s)"),
            Gio.DBusCallFlags.NONE, 1000)
        return True
    except GLib.Error:
        return False


_deadline = time.monotonic() + 30
while not _accessibility_bus_answers():
    if time.monotonic() > _deadline:
        raise RuntimeError("the accessibility bus did not start within 30 s")
    time.sleep(0.1)


def stop():
    _launcher.terminate()
    _bus.terminate()
    _launcher.wait()
    shutil.rmtree(_launcher_runtime, True)
