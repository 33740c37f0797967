"""Every clip the generator makes, by name."""

import functools

from scenes import atomic_orbitals, emblem, hybridization, sp2_molecules, sp3_molecules, sp_molecules, valence


@functools.lru_cache(maxsize=1)
def all_clips():
    return [*hybridization.CLIPS, *atomic_orbitals.CLIPS, *sp_molecules.CLIPS, *sp2_molecules.CLIPS,
            *sp3_molecules.CLIPS, *valence.CLIPS, *emblem.CLIPS]


def clip_named(name):
    for clip in all_clips():
        if clip.name == name:
            return clip
    raise KeyError(f"no clip named {name!r}; the clips are: {', '.join(c.name for c in all_clips())}")
