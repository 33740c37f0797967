"""The lessons of the course, in reading order."""

from .basics import BASICS
from .hybridization import HYBRIDIZATION
from .valence import VALENCE

LESSONS = BASICS + HYBRIDIZATION + VALENCE
