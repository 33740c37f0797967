"""The chemistry the clips show: numbers of hybrids, angles and their labels, lone pairs,
and sulfur's electrons in each state of the valence lesson."""

import itertools
import unittest

from clipkit.geometry import angle_degrees
from scenes import hybridization, sp3_molecules, valence
from scenes.chemistry import SULFUR_STATES, configuration_text, electron_total, unpaired_electrons


def angle_text(degrees):
    """How the clips write an angle: whole degrees, or one decimal with a comma."""
    rounded = round(degrees, 1)
    text = f"{rounded:.0f}" if rounded == int(rounded) else f"{rounded:.1f}".replace(".", ",")
    return text + "°"


class HybridizationPlans(unittest.TestCase):
    # name, hybrids, angle between every pair, formula after mixing
    CASES = [("sp1", 2, 180.0, "s + p → 2 sp"),
             ("sp2", 3, 120.0, "s + 2p → 3 sp²"),
             ("sp3", 4, 109.47, "s + 3p → 4 sp³")]

    def test_hybrids_stand_at_the_angle_they_are_labelled_with(self):
        plans = {plan.name: plan for plan in (hybridization.SP, hybridization.SP2, hybridization.SP3)}
        for name, count, angle, formula in self.CASES:
            with self.subTest(name):
                plan = plans[name]
                self.assertEqual(len(plan.directions), count)
                self.assertEqual(len(plan.p_axes), count - 1, "one s and n-1 p orbitals make n hybrids")
                self.assertEqual(plan.after, formula)
                for first, second in itertools.combinations(plan.directions, 2):
                    self.assertAlmostEqual(angle_degrees(first, second), angle, delta=0.01)
                for first, second, text, _ in plan.angle_pairs:
                    shown = angle_degrees(plan.directions[first], plan.directions[second])
                    self.assertEqual(text, angle_text(shown))

    def test_hybrids_appear_at_their_final_directions_and_never_move(self):
        # Hybridization describes the finished molecule: no frame shows hybrids bunched or spreading.
        for clip in hybridization.CLIPS:
            with self.subTest(clip.name):
                for time in (hybridization.GATHER_END, hybridization.MIX_END, hybridization.ANGLE_START, clip.duration):
                    for shown, final in zip(clip.hybrid_directions(time), clip.plan.directions):
                        self.assertAlmostEqual(angle_degrees(shown, final), 0.0, delta=0.01)

    def test_the_leftover_p_orbital_of_sp2_stands_square_to_the_hybrids(self):
        from scenes.orbitals import CHEMIST_AXES
        leftover = CHEMIST_AXES[hybridization.SP2.leftover_axes[0]]
        for direction in hybridization.SP2.directions:
            self.assertAlmostEqual(angle_degrees(leftover, direction), 90.0, delta=0.01)


class Sp3Molecules(unittest.TestCase):
    # formula, bonds, lone pairs, valence electrons of the central atom, bond angle
    CASES = [("CH₄", 4, 0, 4, 109.47), ("NH₃", 3, 1, 5, 107.0), ("H₂O", 2, 2, 6, 104.5)]

    def test_bonds_lone_pairs_and_angles(self):
        molecules = {molecule.formula: molecule for molecule in sp3_molecules.MOLECULES}
        for formula, bonds, lone_pairs, electrons, angle in self.CASES:
            with self.subTest(formula):
                molecule = molecules[formula]
                self.assertEqual(len(molecule.bonds), bonds)
                self.assertEqual(len(molecule.lone_pairs), lone_pairs)
                self.assertEqual(len(molecule.bonds) + 2 * len(molecule.lone_pairs), electrons)
                for first, second in itertools.combinations(molecule.bonds, 2):
                    self.assertAlmostEqual(angle_degrees(first, second), angle, delta=0.01)
                self.assertEqual(molecule.angle_text, angle_text(angle))

    def test_lone_pairs_stand_wider_from_the_bonds_than_the_bonds_from_each_other(self):
        for molecule in sp3_molecules.MOLECULES:
            bond_angle = angle_degrees(molecule.bonds[0], molecule.bonds[1])
            for pair, bond in itertools.product(molecule.lone_pairs, molecule.bonds):
                with self.subTest(molecule.formula):
                    self.assertGreater(angle_degrees(pair, bond), bond_angle)


class SulfurStates(unittest.TestCase):
    CASES = [(0, "3s²3p⁴", 2, "H₂S"), (1, "3s²3p³3d¹", 4, "SO₂"), (2, "3s¹3p³3d²", 6, "SF₆")]

    def test_states_of_the_table(self):
        for number, configuration, valence_number, example in self.CASES:
            state = SULFUR_STATES[number]
            with self.subTest(state["name"]):
                self.assertEqual(electron_total(state), 6, "sulfur has six valence electrons")
                self.assertTrue(all(0 <= count <= 2 for cells in state["cells"].values() for count in cells))
                self.assertEqual(configuration_text(state), configuration)
                self.assertEqual(unpaired_electrons(state), valence_number)
                self.assertEqual(state["valence"], valence_number)
                self.assertEqual(state["example"], example)

    def test_the_drawn_promotions_lead_to_the_states_of_the_table(self):
        for number, state in enumerate(SULFUR_STATES):
            electrons = valence.electrons_of_state(number)
            with self.subTest(state["name"]):
                self.assertEqual(valence.cell_counts(electrons), state["cells"])
                for cell in {e.cell for e in electrons}:
                    spins = sorted(e.spin for e in electrons if e.cell == cell)
                    self.assertIn(spins, ([1], [-1, 1]), "one electron points up; a pair has opposite spins")


if __name__ == "__main__":
    unittest.main()
