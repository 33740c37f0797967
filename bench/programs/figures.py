"""How the programs' benches print what they measured: each figure is the median of its
interleaved rounds with the least and the greatest round beside it, and a comparison is the
median of the rounds' own ratios, with theirs, so that a slow round of one program is set
against the round of the other that ran beside it."""


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def spread(values, scale=1.0, digits=0):
    """«median (least–greatest)» of the values times `scale`."""
    values = [value * scale for value in values]
    return f"{median(values):.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f})"


def ratio(numerators, denominators):
    """The rounds' ratios, paired round by round, as «median x (least–greatest)»; «-» when a
    round has nothing to divide by."""
    ratios = [a / b for a, b in zip(numerators, denominators) if b]
    if not ratios or len(ratios) < len(numerators):
        return "-"
    return f"{median(ratios):.3f}x ({min(ratios):.3f}–{max(ratios):.3f})"
