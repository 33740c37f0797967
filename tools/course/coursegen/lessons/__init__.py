"""The lessons of the course, in reading order."""

from .basics import BASICS
from .bond_types import BOND_TYPES
from .hybridization import HYBRIDIZATION
from .lewis import LEWIS
from .molecular_orbitals import MOLECULAR_ORBITALS
from .polarity import POLARITY
from .practice import PRACTICE
from .summary import SUMMARY
from .valence import VALENCE

LESSONS = BASICS + HYBRIDIZATION + VALENCE + [POLARITY, LEWIS, BOND_TYPES, MOLECULAR_ORBITALS, SUMMARY, PRACTICE]
