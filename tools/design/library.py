#!/usr/bin/env python3
"""Writes the shipped design library's XML: pictures, effects and effect themes, colours,
opacities, calendar styles, layouts, multi-layouts, templates and backgrounds of the four kinds
of design. The pictures themselves are drawn by tools/art/design.py.

Usage: tools/design/library.py resources/design
"""
import os
import sys
from xml.sax.saxutils import quoteattr

KINDS = {
    # kind folder: (page size at 150 a inch, layouts key, backgrounds key)
    "Calendar": ((1275, 1650), "Layouts\\Calendar", "Backgrounds\\Pages"),
    "Photo Album": ((1200, 1200), "Layouts\\Photo Album", "Backgrounds\\Pages"),
    "Greeting Card": ((750, 1050), "Layouts\\Greeting Card", "Backgrounds\\Pages"),
    "Postcard": ((900, 600), "Layouts\\Postcard", "Backgrounds\\Pages"),
}


def element(name, attributes, children=()):
    text = "<" + name + "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in attributes)
    if not children:
        return text + "/>"
    return text + ">\n" + "".join("  " + c.replace("\n", "\n  ") + "\n" for c in children) + "</" + name + ">"


def collection(children, name=None):
    return element("XmlObjectCollection", [("Name", name)] if name else [], children)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n' + text + "\n")


def placement(x, y, w, h):
    return [("Translate", "%d,%d" % (x, y)), ("TranslateAlign", 0), ("Dim", "%d,%d" % (w, h))]


def photo(x, y, w, h, frame):
    return element("XmlDesignImageItem", placement(x, y, w, h) + [("Image", frame), ("PhotoPlaceholder", 1)])


def title(x, y, w, h, points, align="Centre"):
    return element("XmlDesignTitle", placement(x, y, w, h) + [
        ("Text", "Title"), ("Font", "DejaVu Serif"), ("Align", align), ("PointSize", points), ("Colour", "Ink"),
        ("Opacity", "Opaque")])


CALENDAR_STYLE = [
    ("BankHolidayPointSize", 7), ("BorderColour", "Mist"), ("BorderOpacity", "Strong"), ("MonthFont", "DejaVu Serif"),
    ("MonthPointSize", 28), ("MonthFontColour", "Ink"), ("MonthBGColour", "White"), ("MonthBGOpacity", "Clear"),
    ("DaysFont", "DejaVu Sans"), ("DaysPointSize", 10), ("NumbersPointSize", 14), ("NumbersWDFontColour", "Ink"),
    ("NumbersWEFontColour", "Berry"), ("NumbersWDBGColour", "White"), ("NumbersWEBGColour", "Blush"),
    ("NumbersWDBGOpacity", "Half"), ("NumbersWEBGOpacity", "Half")]


def grid_calendar(x, y, name=None):
    attributes = ([("Name", name)] if name else []) + placement(x, y, 0, 0) + CALENDAR_STYLE + [
        ("DaysFontColour", "Ink"), ("DaysBGColour", "Mist"), ("DaysBGOpacity", "Light"),
        ("NumbersHAlignment", "Right"), ("NumbersVAlignment", "Top")]
    return element("XmlDesignGridCalendar", attributes)


def column_calendar(x, y, two=False, name=None):
    attributes = ([("Name", name)] if name else []) + placement(x, y, 0, 0) + CALENDAR_STYLE + [
        ("CommentPointSize", 8), ("CommentFontColour", "Slate")]
    return element("XmlDesignTwoColumnCalendar" if two else "XmlDesignColumnCalendar", attributes)


def layout(name, size, items):
    w, h = size
    return element("XmlDesignLayout", [
        ("Name", name), ("PhotoPlaceholderPtSize", 12), ("PhotoPlaceholderColour", "Slate"),
        ("PhotoPlaceholderOpacity", "Strong"), ("PhotoPlaceholderEffectTheme", "Gentle"), ("Dpi", 150),
        ("Size", "%d,%d" % (w, h)), ("Clip", "0,0,%d,%d" % (w, h))], items)


def calendar_layouts():
    size = KINDS["Calendar"][0]
    return [
        layout("Calendar Grid", size, [title(75, 40, 1125, 110, 32), photo(150, 170, 975, 731, "Mat Landscape"),
                                       grid_calendar(110, 960, "Grid Classic")]),
        # A column is 305 by 1005 pixels at 96 a inch (476 by 1570 here), two columns 627 by 555. A
        # placement names the library calendar whose style it shows.
        layout("Calendar Column", size, [title(60, 40, 640, 110, 32), photo(60, 200, 640, 853, "Mat Portrait"),
                                         column_calendar(745, 50, name="Column Classic")]),
        layout("Calendar Two Columns", size, [title(75, 40, 1125, 110, 32),
                                              photo(237, 160, 800, 600, "Round Landscape"),
                                              column_calendar(147, 770, two=True, name="Two Columns Classic")]),
    ]


def album_layouts():
    size = KINDS["Photo Album"][0]
    return [
        layout("Album One Photo", size, [title(100, 60, 1000, 110, 30), photo(150, 210, 900, 900, "Mat Square")]),
        layout("Album Two Photos", size, [title(100, 60, 1000, 110, 30), photo(70, 300, 510, 680, "Mat Portrait"),
                                          photo(620, 300, 510, 680, "Mat Portrait")]),
        layout("Album Three Photos", size, [title(100, 60, 1000, 110, 30), photo(70, 210, 640, 480, "Gold Landscape"),
                                            photo(740, 210, 390, 520, "Gold Portrait"),
                                            photo(300, 730, 600, 450, "Gold Landscape")]),
        layout("Album Four Photos", size, [title(100, 40, 1000, 100, 28), photo(70, 170, 510, 510, "Round Square"),
                                           photo(620, 170, 510, 510, "Round Square"),
                                           photo(70, 660, 510, 510, "Round Square"),
                                           photo(620, 660, 510, 510, "Round Square")]),
    ]


def card_layouts():
    size = KINDS["Greeting Card"][0]
    return [
        layout("Card Portrait", size, [photo(75, 75, 600, 800, "Mat Portrait"), title(50, 900, 650, 110, 26)]),
        layout("Card Two Photos", size, [photo(75, 60, 600, 450, "Round Landscape"),
                                         photo(75, 520, 600, 450, "Round Landscape"), title(50, 960, 650, 80, 22)]),
    ]


def postcard_layouts():
    size = KINDS["Postcard"][0]
    return [
        layout("Postcard Landscape", size, [photo(40, 40, 620, 465, "Mat Landscape"), title(670, 200, 210, 200, 20)]),
        layout("Postcard Two Photos", size, [photo(30, 90, 420, 315, "Gold Landscape"),
                                             photo(450, 90, 420, 315, "Gold Landscape"), title(50, 450, 800, 100, 22)]),
    ]


LAYOUTS = {"Calendar": calendar_layouts, "Photo Album": album_layouts, "Greeting Card": card_layouts,
           "Postcard": postcard_layouts}

MULTI_LAYOUTS = {
    "Calendar": [("Calendar Set", ["Calendar Grid", "Calendar Column", "Calendar Two Columns"]),
                 ("Calendar Grid Set", ["Calendar Grid", "Calendar Grid", "Calendar Two Columns"])],
    "Photo Album": [("Album Set", ["Album One Photo", "Album Two Photos", "Album Three Photos", "Album Four Photos"]),
                    ("Album Grid Set", ["Album Four Photos", "Album Two Photos", "Album Four Photos",
                                        "Album One Photo"])],
    "Greeting Card": [("Card Set", ["Card Portrait", "Card Two Photos"])],
    "Postcard": [("Postcard Set", ["Postcard Landscape", "Postcard Two Photos"])],
}

# kind: {category: [(template name, multi-layout, background, title text, title colour, effect theme)]}
TEMPLATES = {
    "Calendar": {"Classic": [("Classic Calendar", "Calendar Set", "Paper", "My Year", "Ink", "Gentle"),
                             ("Linen Calendar", "Calendar Set", "Linen", "A Year of Pictures", "Slate", "Crisp")],
                 "Seasons": [("Meadow Calendar", "Calendar Grid Set", "Meadow", "Seasons", "Leaf", "Gentle"),
                             ("Night Sky Calendar", "Calendar Grid Set", "Night", "Under the Stars", "White",
                              "Glowing")]},
    "Photo Album": {"Family": [("Family Album", "Album Set", "Linen", "Our Family", "Ink", "Gentle"),
                               ("Rose Album", "Album Set", "Rose", "Together", "Berry", "Crisp")],
                    "Travel": [("Travel Album", "Album Grid Set", "Dawn", "On the Road", "Slate", "Gentle"),
                               ("Sky Album", "Album Grid Set", "Sky Blue", "Far Away", "Ink", "Plain")]},
    "Greeting Card": {"Celebration": [("Birthday Card", "Card Set", "Rose", "Happy Birthday", "Berry", "Glowing"),
                                      ("Festive Card", "Card Set", "Night", "Season's Greetings", "Gold", "Glowing")],
                      "Thank You": [("Thank You Card", "Card Set", "Paper", "Thank You", "Ink", "Gentle"),
                                    ("Meadow Card", "Card Set", "Meadow", "With Thanks", "Leaf", "Crisp")]},
    "Postcard": {"Holiday": [("Holiday Postcard", "Postcard Set", "Dawn", "Greetings From", "Slate", "Gentle"),
                             ("Seaside Postcard", "Postcard Set", "Sky Blue", "Wish You Were Here", "Ink",
                              "Crisp")],
                 "Greetings": [("Simple Postcard", "Postcard Set", "Cream", "Hello", "Ink", "Plain"),
                               ("Linen Postcard", "Postcard Set", "Linen", "Thinking of You", "Berry", "Gentle")]},
}

COLOURS = [("Ink", "#2B2B33"), ("White", "#FFFFFF"), ("Cream", "#F6F0E0"), ("Sky Blue", "#BFD8EE"),
           ("Mist", "#DDE3EA"), ("Slate", "#4A5868"), ("Leaf", "#3F7A3A"), ("Berry", "#A0304E"),
           ("Blush", "#F6DCE2"), ("Gold", "#C8A050"), ("Night", "#1E2A50"), ("Black", "#000000")]
OPACITIES = [("Opaque", 255), ("Strong", 204), ("Half", 128), ("Light", 64), ("Faint", 32), ("Clear", 0)]

EFFECTS = {
    "Shadows": [("Soft Shadow", "DropShadow", "#000000", 110, 6, "4,4"),
                ("Deep Shadow", "DropShadow", "#000000", 160, 10, "8,8")],
    "Lines": [("Warm Glow", "OuterGlow", "#FFE8A0", 180, 8, "0,0"),
              ("Thin Outline", "Outline", "#FFFFFF", 255, 2, "0,0")],
}
EFFECT_THEMES = [("Gentle", ["Soft Shadow"]), ("Crisp", ["Thin Outline", "Soft Shadow"]),
                 ("Glowing", ["Warm Glow"]), ("Plain", [])]

PICTURE_BACKGROUNDS = [("Linen", "linen"), ("Dawn", "dawn"), ("Meadow", "meadow"), ("Night", "night"),
                       ("Paper", "paper"), ("Rose", "rose")]
COLOUR_BACKGROUNDS = ["Cream", "Sky Blue", "White", "Mist"]

FRAMES = ["mat-landscape", "mat-portrait", "mat-square", "gold-landscape", "gold-portrait", "round-landscape",
          "round-square"]


def title_case(file_name):
    return " ".join(part.capitalize() for part in file_name.split("-"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "resources/design"
    write(root, "Images/Backgrounds/backgrounds.xml", collection(
        [element("XmlImage", [("Name", name + " Picture"), ("Image", "backgrounds/%s.png" % file)])
         for name, file in PICTURE_BACKGROUNDS]))
    write(root, "Images/Frames/frames.xml", collection(
        [element("XmlImage", [("Name", title_case(file)), ("Image", "frames/%s.png" % file),
                              ("Mask", "masks/%s.png" % file)]) for file in FRAMES]))
    for folder, effects in EFFECTS.items():
        write(root, "Effects/%s/effects.xml" % folder, collection(
            [element("XmlEffect", [("Name", n), ("Type", t), ("Colour", c), ("Opacity", o), ("Size", s),
                                   ("Offset", off)]) for n, t, c, o, s, off in effects]))
    write(root, "Effect Themes/Titles/themes.xml", collection(
        [collection([element("XmlEffect", [("Name", e)]) for e in members], name) for name, members in
         EFFECT_THEMES]))
    write(root, "Colours/colours.xml", collection(
        [element("XmlColour", [("Name", n), ("Colour", c)]) for n, c in COLOURS]))
    write(root, "Opacities/opacities.xml", collection(
        [element("XmlOpacity", [("Name", n), ("Opacity", o)]) for n, o in OPACITIES]))
    write(root, "Calendars/Grid/grid.xml", grid_calendar(0, 0, "Grid Classic"))
    write(root, "Calendars/Column/column.xml", column_calendar(0, 0, name="Column Classic"))
    write(root, "Calendars/Two Columns/two-columns.xml", column_calendar(0, 0, two=True, name="Two Columns Classic"))
    for kind, make in LAYOUTS.items():
        write(root, "Layouts/%s/layouts.xml" % kind, collection(make()))
        write(root, "Multi Layouts/%s/multi-layouts.xml" % kind, collection(
            [element("XmlDesignMultiLayout", [("Name", name)],
                     [element("XmlDesignLayout", [("Name", member)]) for member in members])
             for name, members in MULTI_LAYOUTS[kind]]))
        size, layouts_key, backgrounds_key = KINDS[kind]
        for category, templates in TEMPLATES[kind].items():
            write(root, "Templates/%s/%s/templates.xml" % (kind, category), collection(
                [element("XmlDesignTemplate", [
                    ("Name", name), ("Backgrounds", backgrounds_key), ("Layouts", layouts_key),
                    ("Background", background), ("Layout", multi), ("TitleFont", "DejaVu Serif"),
                    ("TitleText", text), ("TitleColour", colour), ("TitleOpacity", "Opaque"),
                    ("TitleBold", 0), ("TitleItalic", 0), ("TitleUnderline", 0), ("TitleEffectTheme", theme)])
                 for name, multi, background, text, colour, theme in templates]))
    write(root, "Backgrounds/Pictures/backgrounds.xml", collection(
        [element("XmlDesignBackground", [("Name", name), ("Image", name + " Picture")])
         for name, _ in PICTURE_BACKGROUNDS]))
    write(root, "Backgrounds/Colours/backgrounds.xml", collection(
        [element("XmlDesignBackground", [("Name", name), ("Colour", name)]) for name in COLOUR_BACKGROUNDS]))


if __name__ == "__main__":
    main()
