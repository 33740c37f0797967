"""The lessons of the course, in reading order."""

from .basics import BASICS
from .hybridization import HYBRIDIZATION
from .polarity import POLARITY
from .practice import PRACTICE
from .valence import SUMMARY, VALENCE

LESSONS = BASICS + HYBRIDIZATION + VALENCE + [POLARITY, SUMMARY, PRACTICE]
