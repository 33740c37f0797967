"""Makes the artwork scripts run under Debian's interpreter when the first python3 has no PIL.

Debian's python3-pil serves only /usr/bin/python3; a python3 of its own found first on
PATH (pyenv, a virtualenv) lacks it. Call use_interpreter_with_pil() before importing PIL.
"""

import importlib.util
import os
import sys

SYSTEM_PYTHON = "/usr/bin/python3"


def use_interpreter_with_pil():
    """Returns if PIL can be imported; else runs the same command again under Debian's
    interpreter, or stops with a message saying what to install."""
    if importlib.util.find_spec("PIL") is not None:
        return
    running_system_python = os.path.realpath(sys.executable) == os.path.realpath(SYSTEM_PYTHON)
    if not running_system_python and os.access(SYSTEM_PYTHON, os.X_OK):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("PIL is missing: install Debian's python3-pil (scripts/install-deps.sh) "
             f"and run this with {SYSTEM_PYTHON}")
