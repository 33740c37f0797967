"""Generator of the sample course: lesson pages, self-test, help pages and diagrams."""
