"""The questions of the self-test, each tied to the lesson that teaches its answer.

A question is written with its right answer first. Where the options have a natural order
(numbers, angles, the hybridization types) they are written in that order and keep it, with
the right one marked; every other question gets its right answer placed by `place_answers`,
so that each position holds the right answer about equally often. The placing is fixed: the
same course comes out of every run.
"""

import random
from dataclasses import dataclass
from typing import Optional

from .spoken import cells_spoken

# The seed of the placing: any fixed number gives a reproducible, balanced key.
PLACING_SEED = 16


@dataclass
class Question:
    lesson: int  # number of the lesson page to go back to
    text: str  # HTML
    answers: list  # HTML of each answer; the right one first unless `ordered` is given
    explanation: str  # HTML, shown after any answer
    ordered: Optional[int] = None  # the options keep their order; this is the index of the right one
    picture: Optional[str] = None  # a diagram below html/img/, without extension
    picture_caption: str = ""
    correct: int = 0  # where the right answer stands once placed

    def __post_init__(self):
        if self.ordered is not None:
            self.correct = self.ordered


def cells(*fillings):
    """A small orbital box diagram inside answer text: 'ud', 'u', 'd' or '' per cell."""
    arrows = {"ud": "↑↓", "u": "↑", "d": "↓", "": "&nbsp;"}
    return f'<span class="cells" data-spoken="{cells_spoken(fillings)}">' + "".join(f"<span>{arrows[filling]}</span>" for filling in fillings) + "</span>"


def place_answers(questions):
    """Moves each free question's right answer to its place in a balanced, fixed order."""
    positions = 4
    counts = [0] * positions
    for question in questions:
        if question.ordered is not None:
            counts[question.correct] += 1
    free = [question for question in questions if question.ordered is None]
    share = -(-len(questions) // positions)  # the most any position may hold
    places = [place for place in range(positions) for _ in range(max(0, share - counts[place]))]
    random.Random(PLACING_SEED).shuffle(places)
    for question, place in zip(free, places):
        right, *wrong = question.answers
        question.answers = wrong[:place] + [right] + wrong[place:]
        question.correct = place
    return questions


QUESTIONS = place_answers([
    Question(2, "Какую форму имеет p-орбиталь?",
             ["объёмная восьмёрка (гантель)", "шар с ядром в центре",
              "четырёхлепестковая розетка в плоскости", "кольцо вокруг ядра"],
             "p-Орбиталь — две доли по обе стороны от ядра; через ядро проходит узловая плоскость. "
             "Шар — это s-орбиталь, розетки — d-орбитали."),
    Question(2, "Сколько орбиталей на d-подуровне?", ["1", "3", "5", "7"],
             "Магнитное число для d-подуровня (<i>l</i> = 2) принимает пять значений: −2, −1, 0, +1, +2, "
             "поэтому d-орбиталей пять.", ordered=2),
    Question(3, "Какое наибольшее число электронов может находиться на одной орбитали?",
             ["два, с противоположными спинами", "два, с одинаковыми спинами", "один",
              "восемь, как на всём внешнем уровне"],
             "По принципу Паули у двух электронов атома не может быть одинаковым набор всех четырёх квантовых "
             "чисел; на одной орбитали они различаются только спином, поэтому их не больше двух и спины "
             "противоположны."),
    Question(3, "Какая схема верно показывает три 2p-электрона атома азота в основном состоянии?",
             [cells("u", "u", "u"), cells("ud", "u", ""), cells("u", "d", "u"), cells("ud", "d", "")],
             "По правилу Хунда электроны подуровня сначала занимают все орбитали по одному, "
             "с параллельными спинами: суммарный спин наибольший."),
    Question(4, "Какая связь образуется при боковом перекрывании двух p-орбиталей?",
             ["π-связь", "σ-связь", "σ- и π-связь сразу", "никакая: доли не смотрят друг на друга"],
             "Боковое перекрывание происходит по обе стороны от линии, соединяющей ядра, — это π-связь. "
             "σ-Связь образуется при осевом перекрывании, на самой линии ядер."),
    Question(4, "Из каких связей состоит тройная связь C≡C?",
             ["из одной σ- и двух π-связей", "из трёх σ-связей", "из двух σ- и одной π-связи",
              "из трёх π-связей"],
             "Между двумя атомами возможна только одна σ-связь; остальные две — π-связи во взаимно "
             "перпендикулярных плоскостях."),
    Question(5, "Почему все четыре связи C–H в метане одинаковы?",
             ["s- и три p-орбитали углерода дают четыре равноценные гибридные",
              "у углерода в основном состоянии четыре неспаренных электрона",
              "все четыре связи образованы только 2p-орбиталями углерода",
              "атомы водорода отталкиваются и выравнивают длины связей"],
             "В основном состоянии у углерода два неспаренных электрона, в возбуждённом — четыре, но одного "
             "s- и трёх p-типа. Модель гибридизации описывает четыре равноценные sp<sup>3</sup>-орбитали, "
             "направленные к вершинам тетраэдра."),
    Question(6, "Какой угол между двумя sp-гибридными орбиталями?", ["90°", "109,5°", "120°", "180°"],
             "Две sp-орбитали направлены в противоположные стороны по одной прямой: молекулы BeCl<sub>2</sub> "
             "и C<sub>2</sub>H<sub>2</sub> линейны.", ordered=3),
    Question(7, "На рисунке — молекула BF<sub>3</sub>. В каком состоянии гибридизации атом бора?",
             ["sp", "sp<sup>2</sup>", "sp<sup>3</sup>", "гибридизации нет"],
             "У бора три σ-связи и нет неподелённых пар: три области, sp<sup>2</sup>-гибридизация. "
             "Три sp<sup>2</sup>-орбитали лежат в одной плоскости под углом 120°, негибридная p-орбиталь пуста.",
             ordered=1, picture="q09-bf3", picture_caption="Строение молекулы BF<sub>3</sub>"),
    Question(7, "Сколько σ- и π-связей в молекуле этилена C<sub>2</sub>H<sub>4</sub>?",
             ["5 σ и 1 π", "4 σ и 2 π", "4 σ и 1 π", "6 σ, π-связей нет"],
             "Четыре σ-связи C–H и одна σ-связь C–C образованы sp<sup>2</sup>-орбиталями; негибридные "
             "p-орбитали углерода дают одну π-связь."),
    Question(8, "Чему равен валентный угол H–O–H в молекуле воды?", ["104,5°", "107°", "109,5°", "120°"],
             "У кислорода четыре электронные пары, две из них неподелённые. Они отталкивают связывающие пары "
             "сильнее и сжимают угол с 109,5° до 104,5° (в аммиаке с одной неподелённой парой — 107°).",
             ordered=0),
    Question(9, "Почему азот не бывает пятивалентным?",
             ["на втором уровне нет d-подуровня, и 2s-пару распарить некуда",
              "принцип Паули запрещает распаривать 2s-пару у любого атома",
              "у азота всего три валентных электрона, и все они уже в связях",
              "пятой связи мешает неподелённая пара на 2p-орбитали азота"],
             "У азота три неспаренных 2p-электрона и пара на 2s; свободных орбиталей на втором уровне нет, "
             "а переход на третий уровень слишком невыгоден. Высшая валентность азота — IV, с "
             "донорно-акцепторной связью (NH<sub>4</sub><sup>+</sup>)."),
    Question(9, "Какова валентность азота в азотной кислоте HNO<sub>3</sub> (степень окисления азота +5)?",
             ["II", "III", "IV", "V"],
             "Азот образует четыре связи: три обменных и одну донорно-акцепторную. Валентность IV, "
             "а степень окисления +5 — это условный заряд, а не число связей.", ordered=2),
    Question(10, "Какая электронная конфигурация отвечает валентности VI атома серы?",
             ["3s<sup>1</sup>3p<sup>3</sup>3d<sup>2</sup>", "3s<sup>2</sup>3p<sup>4</sup>",
              "3s<sup>2</sup>3p<sup>3</sup>3d<sup>1</sup>", "3s<sup>2</sup>3p<sup>2</sup>3d<sup>2</sup>"],
             "Во втором возбуждённом состоянии распарены и 3p-, и 3s-пара: шесть неспаренных электронов "
             "(SO<sub>3</sub>, H<sub>2</sub>SO<sub>4</sub>, SF<sub>6</sub>)."),
    Question(10, "Какие валентности характерны для хлора?",
             ["I, III, V, VII", "только I", "I, III, V", "II, IV, VI"],
             "В основном состоянии у хлора один неспаренный электрон; каждое промотирование на 3d-подуровень "
             "добавляет ещё два: I, III, V, VII (HCl, HClO<sub>2</sub>, HClO<sub>3</sub>, HClO<sub>4</sub>)."),
    Question(11, "Какую форму имеет молекула аммиака NH<sub>3</sub>?",
             ["тригональная пирамида", "плоский треугольник", "тетраэдр", "угловая"],
             "Вокруг азота четыре электронные пары (они расположены по тетраэдру), но одна из них неподелённая; "
             "по положению атомов молекула — тригональная пирамида с азотом в вершине, угол H–N–H 107°."),
    Question(11, "Предскажите форму молекулы PF<sub>3</sub>.",
             ["тригональная пирамида", "плоский треугольник", "Т-образная", "тетраэдр"],
             "У фосфора три связи P–F и одна неподелённая пара: AX<sub>3</sub>E, четыре пары по тетраэдру, "
             "атомы — тригональная пирамида, как в NH<sub>3</sub>."),
    Question(11, "Предскажите форму молекулы BrF<sub>5</sub>.",
             ["квадратная пирамида", "тригональная бипирамида", "октаэдр", "плоский квадрат"],
             "У брома семь валентных электронов: пять идут на связи с фтором, два остаются неподелённой парой. "
             "Шесть пар — по октаэдру, одна вершина занята парой: AX<sub>5</sub>E, квадратная пирамида, "
             "как ClF<sub>5</sub>."),
    Question(12, "В каком состоянии гибридизации атом углерода в молекуле HCN (H–C≡N)?",
             ["sp", "sp<sup>2</sup>", "sp<sup>3</sup>", "гибридизации нет"],
             "У углерода две σ-связи (C–H и C–N) и нет неподелённых пар: две области, sp-гибридизация, "
             "молекула линейна. Две π-связи тройной связи в счёт не идут.", ordered=0),
    Question(12, "Предскажите гибридизацию углерода и форму молекулы формальдегида H<sub>2</sub>C=O.",
             ["sp<sup>2</sup>, плоский треугольник", "sp<sup>3</sup>, тетраэдр", "sp, линейная",
              "sp<sup>3</sup>, тригональная пирамида"],
             "У углерода три σ-связи (две C–H и одна C–O) и нет неподелённых пар: три области, "
             "sp<sup>2</sup>-гибридизация, молекула плоская. π-Связь C=O образует негибридная p-орбиталь."),
])
