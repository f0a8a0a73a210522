"""Has programs that share nothing with Dorvinal read its exports: ezdxf, hp2xx and Pillow.

usage: independent_readers.py PATH_OF_THE_COMMAND_LINE_HOST
"""

import math
import pathlib
import subprocess
import sys
import tempfile
import unittest

import ezdxf
import ezdxf.disassemble
import ezdxf.path
from PIL import Image, ImageOps

HOST = sys.argv.pop(1)
WIDTH, HEIGHT = 60, 100
HOLE, HOLE_RADIUS = (20, 30), 10


def curves(layout):
    """Points along everything but texts, with blocks resolved."""
    entities = ezdxf.disassemble.recursive_decompose(layout)
    paths = [ezdxf.path.make_path(entity) for entity in entities if entity.dxftype() != "TEXT"]
    return [list(path.flattening(0.001)) for path in paths]


def distance_to(point, runs):
    def from_piece(start, end):
        along = end - start
        share = (point - start).dot(along) / (along.magnitude_square or 1)
        return point.distance(start + along * min(max(share, 0), 1))

    return min(from_piece(*piece) for run in runs for piece in zip(run, run[1:]))


class Exports(unittest.TestCase):
    def setUp(self):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        self.directory = pathlib.Path(directory.name)

        # A plate with a rounded corner, a notch, a round hole, a half-round hole and a label.
        drawing = ezdxf.new()
        self.plate = drawing.modelspace()
        quarter = math.tan(math.pi / 8)
        outline = [(0, 0, 0), (WIDTH, 0, 0), (WIDTH, 80, quarter), (40, HEIGHT, 0), (10, HEIGHT, -quarter), (0, 90, 0)]
        self.plate.add_lwpolyline(outline, format="xyb", close=True)
        self.plate.add_circle(HOLE, HOLE_RADIUS)
        self.plate.add_arc((30, 70), 8, 0, 180)
        self.plate.add_line((22, 70), (38, 70))
        self.plate.add_text("P-7", dxfattribs={"insert": (35, 5), "height": 5, "layer": "3"})
        drawing.saveas(self.directory / "plate.dxf")
        self.host("plate.dxf")

    def host(self, *arguments):
        subprocess.run([HOST, "--work-dir", "out", *arguments], cwd=self.directory, check=True)

    def export(self, code, extension, *settings):
        options = [word for setting in settings for word in ("--set", setting)]
        self.host("--to", code, *options, "out/plate.TVS")
        return self.directory / "out" / f"plate.{extension}"

    def assert_shows_plate(self, picture):
        """The ink has the plate's proportions, and the hole is a ring in its place."""
        ink = ImageOps.invert(picture.convert("L")).point(lambda level: 255 * (level > 30))
        left, top, right, bottom = ink.getbbox()
        self.assertAlmostEqual((right - left) / (bottom - top), WIDTH / HEIGHT, delta=0.01)
        scale = (bottom - top) / HEIGHT

        def inked(x, y):
            column, row = round(left + x * scale), round(bottom - y * scale)
            return ink.crop((column - 4, row - 4, column + 4, row + 4)).getbbox() is not None

        for angle in range(12):
            for radius, expected in ((HOLE_RADIUS, True), (HOLE_RADIUS / 2, False)):
                at = (HOLE[0] + radius * math.cos(angle / 2), HOLE[1] + radius * math.sin(angle / 2))
                self.assertEqual(inked(*at), expected, at)
        self.assertTrue(inked(40 + 20 * math.sqrt(0.5), 80 + 20 * math.sqrt(0.5)), "the rounded corner")
        self.assertTrue(inked(35, 7), "the stem of the label's P")

    def test_ezdxf_finds_the_same_geometry(self):
        for settings in ((), ("allToSplines=1",), ("dxfBlockMode=1",)):
            with self.subTest(settings):
                drawing = ezdxf.readfile(self.export("dxf", "DXF", *settings))
                self.assertFalse(drawing.audit().has_errors)
                drawn, found = curves(self.plate), curves(drawing.modelspace())
                for these, those in ((drawn, found), (found, drawn)):
                    self.assertLess(max(distance_to(point, those) for run in these for point in run[::8]), 0.02)
                self.assertEqual([text.dxf.text for text in drawing.query("TEXT")], ["P-7"])

    def test_hp2xx_renders_the_plot(self):
        for settings in (("rasterDpi=1", "rasterPageSize=160,200"), ("rasterDpi=-1",)):
            with self.subTest(settings):
                plot, picture = self.export("hgl", "hgl", *settings), self.directory / "plot.pbm"
                subprocess.run(["hp2xx", "-q", "-m", "pbm", "-f", picture, plot], check=True)
                self.assert_shows_plate(Image.open(picture))

    def test_pillow_opens_the_bitmap(self):
        for code in ("bmp", "bmpb"):
            with self.subTest(code), Image.open(self.export(code, "bmp", "rasterPageSize=8.1,10")) as picture:
                self.assertEqual(picture.size, (607, 750))
                self.assert_shows_plate(picture)


unittest.main()
