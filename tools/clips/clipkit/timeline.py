"""Time helpers: every clip is a pure function of time in seconds, eased between key moments."""


def ramp(time, start, end):
    """0 before start, 1 after end, linear between."""
    if end <= start:
        return 1.0 if time >= start else 0.0
    return min(1.0, max(0.0, (time - start) / (end - start)))


def smooth(fraction):
    """Ease in and out, so motions start and stop without a jolt."""
    return fraction * fraction * (3.0 - 2.0 * fraction)


def ease(time, start, end):
    return smooth(ramp(time, start, end))


def visible(time, start, end, fade=0.4):
    """Opacity of something shown from start to end, fading in and out over `fade` seconds."""
    if time < start or time > end:
        return 0.0
    return min(ease(time, start, start + fade), 1.0 - ease(time, end - fade, end))


def mix(first, second, fraction):
    """Linear blend of two numbers or numpy arrays."""
    return first + (second - first) * fraction
