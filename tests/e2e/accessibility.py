"""Reads Tintvane through the AT-SPI accessibility tree, as a screen reader would.

Called by e2e_accessibility.sh with the process id of a running program, inside a virtual X
server with a private accessibility bus. Keys go through xdotool; every result is read from the
tree. Hidden windows stay in the tree, so whether a window is open is asked of the X server.
"""

import math
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

NAME = os.path.basename(sys.argv[0])
PID = int(sys.argv[1])
MAIN_TITLE = "Tintvane"
DIALOG_TITLE = "Farbschema laden/speichern"
CONTRAST_TITLE = "Kontrast"
PROMPT = "Bitte geben Sie einen Namen ein:"
SCHEME = "Barrierefrei"
TIMEOUT = 20.0
# A plain frame inside a window (the page mock-up, its areas, the selection boxes): Qt before 6.8
# reports it as a frame, Qt 6.8 as a panel. Windows stay frames.
BOX = (pyatspi.ROLE_FRAME, pyatspi.ROLE_PANEL)


class Failure(Exception):
    pass


def step(text):
    print(f"{NAME}: {text}", flush=True)


def poll(what, probe, timeout=TIMEOUT):
    """Calls probe() until it returns something true and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = probe()
            if result:
                return result
        except Exception as error:  # the tree may change while it is read
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timeout after {timeout:.0f} s: {what}{detail}")
        time.sleep(0.1)


# --- the X server ------------------------------------------------------------------------------

def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=False, capture_output=True, text=True)


def mapped_windows(title):
    found = xdotool("search", "--all", "--onlyvisible", "--pid", str(PID), "--name", f"^{title}$")
    return [line for line in found.stdout.split() if line]


def wait_mapped(title, count):
    return poll(f"{count} visible window(s) named '{title}'",
                lambda: (lambda w: w if len(w) == count else None)(mapped_windows(title)))


def focus(window):
    # No window manager: nobody else gives a new window the keyboard focus.
    if xdotool("windowfocus", "--sync", window).returncode != 0:
        xdotool("windowfocus", window)


def press(*keys):
    step("pressing " + " ".join(keys))
    if xdotool("key", "--clearmodifiers", *keys).returncode != 0:
        raise Failure(f"xdotool could not send {keys}")


def type_text(text):
    step(f"typing '{text}'")
    if xdotool("type", "--delay", "50", text).returncode != 0:
        raise Failure("xdotool could not type")


# --- the accessibility tree --------------------------------------------------------------------

def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == PID:
            # Drop what the client library remembers, so every read is current.
            app.clear_cache()
            return app
    return None


def descendants(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def states(node):
    return node.getState()


def top_window(role, name):
    """The window of that role and name that is shown (a hidden one keeps its place in the tree)."""
    app = application()
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if (window is not None and window.getRole() == role and window.name == name
                and states(window).contains(pyatspi.STATE_SHOWING)):
            return window
    return None


def wait_window(role, name):
    return poll(f"the {Atspi.role_get_name(role)} '{name}' in the tree", lambda: top_window(role, name))


def find_all(root, role=None, name=None):
    """The nodes below root of that role (or of any role in a tuple of roles) and name."""
    roles = role if isinstance(role, tuple) else (role,)
    return [node for node in descendants(root)
            if (role is None or node.getRole() in roles) and (name is None or node.name == name)]


def find(root, role, name):
    nodes = find_all(root, role, name)
    if len(nodes) != 1:
        roles = role if isinstance(role, tuple) else (role,)
        what = " or ".join(Atspi.role_get_name(r) for r in roles)
        raise Failure(f"{len(nodes)} instead of one {what} named '{name}'")
    return nodes[0]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def value_of(node):
    return int(round(node.queryValue().currentValue))


def labelled_by(node):
    targets = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def focused(root):
    """The control with the keyboard focus; for a list's current entry, the list.

    Qt marks a list's current entry as focused also after the list has lost the focus, so a
    focused control elsewhere wins over a list entry.
    """
    entries = []
    for node in descendants(root):
        if not states(node).contains(pyatspi.STATE_FOCUSED) or node.getRole() in (
                pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG):
            continue
        if node.getRole() != pyatspi.ROLE_LIST_ITEM:
            return node
        entries.append(node)
    for node in entries:
        while node.getRole() == pyatspi.ROLE_LIST_ITEM and node.parent is not None:
            node = node.parent
        return node
    return None


def wait_focus(window_of, role, name):
    def probe():
        window = window_of()
        node = focused(window) if window else None
        return node if node is not None and node.getRole() == role and node.name == name else None
    try:
        return poll(f"the focus on the {Atspi.role_get_name(role)} '{name}'", probe)
    except Failure as failure:
        window = window_of()
        node = focused(window) if window else None
        where = f"{node.getRoleName()} '{node.name}'" if node else "nothing"
        raise Failure(f"{failure}; the focus is on {where}") from None


def describe(node):
    return f"{node.getRoleName()} '{node.name}'" if node is not None else "nothing"


def tab_to(window_of, role, name, most=10):
    """Presses Tab until the focus is on that control, reading each stop from the tree."""
    for _ in range(most):
        node = focused(window_of())
        if node is not None and node.getRole() == role and node.name == name:
            return node
        before = describe(node)
        press("Tab")
        poll("the focus to move on", lambda: describe(focused(window_of())) != before, timeout=5)
        step(f"the focus is on {describe(focused(window_of()))}")
    return wait_focus(window_of, role, name)


def require(condition, text):
    if not condition:
        raise Failure(text)


def unnamed_focusable(window):
    return [f"{node.getRoleName()} in '{node.parent.name if node.parent else ''}'"
            for node in descendants(window)
            if states(node).contains(pyatspi.STATE_FOCUSABLE) and not node.name.strip()]


# --- the windows ---------------------------------------------------------------------------------

def main_window():
    return top_window(pyatspi.ROLE_FRAME, MAIN_TITLE)


def scheme_dialog():
    return top_window(pyatspi.ROLE_DIALOG, DIALOG_TITLE)


def caption_code(caption):
    return caption.split(": ", 1)[1]


class Page:
    """What the main window shows, as read from the tree."""

    def __init__(self, window):
        preview = find(window, BOX, "Vorschau")
        self.areas = {}
        self.captions = {}
        for area in ("Oben", "Mitte", "Unten"):
            frame = find(preview, BOX, area)
            labels = [child for child in (frame.getChildAtIndex(i) for i in range(frame.childCount))
                      if child.getRole() == pyatspi.ROLE_LABEL]
            require(len(labels) == 2, f"{len(labels)} labels in the area '{area}'")
            self.areas[area] = frame.description
            self.captions[area] = (labels[0].name, labels[1].name)
        self.code = text_of(find(window, pyatspi.ROLE_TEXT, "HTML-Farbe"))
        self.sliders = tuple(value_of(find(window, pyatspi.ROLE_SLIDER, name))
                             for name in ("Rot", "Grün", "Blau"))
        status = find_all(window, pyatspi.ROLE_STATUS_BAR)[0]
        self.status_code = status_panel(status, "Farbwert").name
        self.checked = [node.name for node in find_all(window, pyatspi.ROLE_RADIO_BUTTON)
                        if states(node).contains(pyatspi.STATE_CHECKED)]

    def code_of(self, component):
        area, part = component.split(": ")
        background, text = self.captions[area]
        return caption_code(background if part == "Hintergrund" else text)

    def slider_code(self):
        return "#%02X%02X%02X" % self.sliders


def page():
    return Page(main_window())


def status_panel(status, description):
    """A panel of the status bar: a label named by its text, its context in the description."""
    panels = [node for node in find_all(status, pyatspi.ROLE_LABEL)
              if node.description == description]
    require(len(panels) == 1, f"{len(panels)} status panels described as '{description}'")
    return panels[0]


def check_main_window_names(window):
    step("checking the names of the main window")
    for colour in ("Rot", "Grün", "Blau"):
        slider = find(window, pyatspi.ROLE_SLIDER, colour)
        labels = labelled_by(slider)
        require(not labels, f"the slider '{colour}' is labelled by "
                f"{[label.name for label in labels]}, which a screen reader speaks instead of "
                f"its name")
        require(value_of(slider) == 221, f"the slider '{colour}' is not at 221")
        find(window, pyatspi.ROLE_IMAGE, f"Verlauf {colour}")
    preview = find(window, BOX, "Vorschau")
    expected = {"Oben": ("Hintergrund: #DDDDDD", "Schrift: #000000"),
                "Mitte": ("Hintergrund: #999999", "Schrift: #000000"),
                "Unten": ("Hintergrund: #BBBBBB", "Schrift: #000000")}
    for area, captions in expected.items():
        frame = find(preview, BOX, area)
        require(frame.description == ", ".join(captions),
                f"the area '{area}' is described as '{frame.description}'")
        for caption in captions:
            require(find_all(frame, pyatspi.ROLE_LABEL, caption),
                    f"no label '{caption}' in the area '{area}'")
    selection = find(window, BOX, "Farbauswahl")
    for area in ("Oben", "Mitte", "Unten"):
        find(selection, BOX, area)
        for part in ("Hintergrund", "Schrift"):
            radio = find(selection, pyatspi.ROLE_RADIO_BUTTON, f"{area}: {part}")
            code = expected[area][0 if part == "Hintergrund" else 1].split(": ")[1]
            require(radio.description == code,
                    f"the radio button '{area}: {part}' is described as '{radio.description}'")
    require(text_of(find(window, pyatspi.ROLE_TEXT, "HTML-Farbe")) == "#DDDDDD",
            "the code field does not read #DDDDDD")
    status = find_all(window, pyatspi.ROLE_STATUS_BAR)
    require(len(status) == 1, "no status bar")
    status_panel(status[0], "Hinweis")
    require(status_panel(status[0], "Farbwert").name == "#DDDDDD",
            "the status panel 'Farbwert' is not named #DDDDDD")
    missing = unnamed_focusable(window)
    require(not missing, f"focusable controls without a name: {missing}")


def check_scheme_dialog_names(dialog):
    step("checking the names of the scheme dialog")
    field = find(dialog, pyatspi.ROLE_TEXT, PROMPT)
    require(any(label.name == PROMPT for label in labelled_by(field)),
            "the name field is not labelled by its prompt")
    find(dialog, pyatspi.ROLE_LIST, "Gespeicherte Farbschemata")
    for name in ("Vorschau oben", "Vorschau Mitte", "Vorschau unten"):
        find(dialog, BOX, name)
    missing = unnamed_focusable(dialog)
    require(not missing, f"focusable controls without a name: {missing}")


def check_about_box_names(box):
    step("checking the names of the about box")
    find(box, pyatspi.ROLE_IMAGE, "Programmsymbol")
    missing = unnamed_focusable(box)
    require(not missing, f"focusable controls without a name: {missing}")


# --- the keyboard path ---------------------------------------------------------------------------

def focus_main():
    focus(wait_mapped(MAIN_TITLE, 1)[0])


def move_red_slider():
    wait_focus(main_window, pyatspi.ROLE_SLIDER, "Rot")
    press("Down")
    current = poll("the red slider at 222 and the top background #DEDDDD",
                   lambda: (lambda p: p if p.sliders[0] == 222 and p.code == "#DEDDDD" else None)(
                       page()))
    require(current.captions["Oben"][0] == "Hintergrund: #DEDDDD",
            f"the top background caption reads '{current.captions['Oben'][0]}'")
    require(current.areas["Oben"] == "Hintergrund: #DEDDDD, Schrift: #000000",
            f"the top area is described as '{current.areas['Oben']}'")
    require(current.status_code == "#DEDDDD", f"the status bar tells '{current.status_code}'")
    sliders = find(main_window(), BOX, "Farbanteile")
    require(find_all(sliders, pyatspi.ROLE_LABEL, "222"), "the red number label does not read 222")


# Keys that move the check mark from one component to the next, as the panel's layout gives them.
COMPONENT_KEYS = [("Down", "Oben: Schrift"), ("Right", "Mitte: Hintergrund"),
                  ("Down", "Mitte: Schrift"), ("Down", "Unten: Hintergrund"),
                  ("Down", "Unten: Schrift"), ("Up", "Unten: Hintergrund"),
                  ("Up", "Mitte: Schrift"), ("Up", "Mitte: Hintergrund"),
                  ("Left", "Oben: Schrift"), ("Up", "Oben: Hintergrund")]


def select_components():
    # Tab reaches the checked radio button only.
    tab_to(main_window, pyatspi.ROLE_RADIO_BUTTON, "Oben: Hintergrund")
    for key, component in COMPONENT_KEYS:
        press(key)
        wait_focus(main_window, pyatspi.ROLE_RADIO_BUTTON, component)

        def settled():
            p = page()
            return p if p.checked == [component] and p.code == p.code_of(component) \
                and p.slider_code() == p.code else None
        current = poll(f"'{component}' checked, its code in the code field and the sliders",
                       settled)
        step(f"'{component}' selected, code {current.code}")


def choose_from_file_menu(item, key):
    """Opens "Datei" by its accelerator and picks an item once the menu shows it."""
    focus_main()
    press("alt+d")
    poll(f"the menu item '{item}' shown",
         lambda: [node for node in find_all(main_window(), pyatspi.ROLE_MENU_ITEM, item)
                  if states(node).contains(pyatspi.STATE_SHOWING)])
    press(key)


def open_scheme_dialog():
    choose_from_file_menu("Schema laden/speichern ...", "s")
    focus(wait_mapped(DIALOG_TITLE, 1)[0])
    return wait_window(pyatspi.ROLE_DIALOG, DIALOG_TITLE)


def close_scheme_dialog():
    tab_to(scheme_dialog, pyatspi.ROLE_PUSH_BUTTON, "Schließen")
    press("space")
    poll("the scheme dialog closed", lambda: not mapped_windows(DIALOG_TITLE))


def list_items(dialog):
    listing = find(dialog, pyatspi.ROLE_LIST, "Gespeicherte Farbschemata")
    return listing, [node for node in descendants(listing) if node is not listing
                     and node.getRole() == pyatspi.ROLE_LIST_ITEM]


def select_first_list_entry():
    tab_to(scheme_dialog, pyatspi.ROLE_LIST, "Gespeicherte Farbschemata")
    press("Down")
    poll(f"'{SCHEME}' selected in the list",
         lambda: [item for item in list_items(scheme_dialog())[1]
                  if item.name == SCHEME and states(item).contains(pyatspi.STATE_SELECTED)])


def save_scheme():
    dialog = open_scheme_dialog()
    check_scheme_dialog_names(dialog)
    wait_focus(scheme_dialog, pyatspi.ROLE_TEXT, PROMPT)
    type_text(SCHEME)
    poll("the name in the name field",
         lambda: text_of(find(scheme_dialog(), pyatspi.ROLE_TEXT, PROMPT)) == SCHEME)
    saved = page()
    tab_to(scheme_dialog, pyatspi.ROLE_PUSH_BUTTON, "Speichern")
    press("space")
    poll(f"'{SCHEME}' in the list and the name field empty",
         lambda: [item.name for item in list_items(scheme_dialog())[1]] == [SCHEME]
         and text_of(find(scheme_dialog(), pyatspi.ROLE_TEXT, PROMPT)) == "")
    require(os.path.exists("schema.ini"), "no schema.ini beside the program")
    close_scheme_dialog()
    return saved.captions


def change_a_colour():
    # Tab leads from the checked radio button back to the red slider.
    focus_main()
    before = page().code
    tab_to(main_window, pyatspi.ROLE_SLIDER, "Rot")
    press("Page_Up")
    press("Page_Up")
    poll("a new colour on the page", lambda: page().code != before)


def load_scheme(saved):
    # The dialog keeps the focus where it was when it closed.
    open_scheme_dialog()
    select_first_list_entry()
    tab_to(scheme_dialog, pyatspi.ROLE_PUSH_BUTTON, "Laden")
    press("space")
    poll("the scheme dialog closed after loading", lambda: not mapped_windows(DIALOG_TITLE))

    def loaded():
        p = page()
        return p if p.captions == saved and p.checked == ["Oben: Hintergrund"] \
            and p.code == p.code_of("Oben: Hintergrund") and p.slider_code() == p.code else None
    current = poll(f"the page showing the scheme {saved}", loaded)
    for area, (background, text) in saved.items():
        require(current.areas[area] == f"{background}, {text}",
                f"the area '{area}' is described as '{current.areas[area]}'")
    step(f"loaded: {current.captions}")


def delete_scheme():
    # The dialog keeps the focus where it was when it closed.
    open_scheme_dialog()
    select_first_list_entry()
    tab_to(scheme_dialog, pyatspi.ROLE_PUSH_BUTTON, "Löschen")
    press("space")
    poll("an empty list after deleting", lambda: not list_items(scheme_dialog())[1])
    with open("schema.ini", encoding="latin-1") as stored:
        require(f"[{SCHEME}]" not in stored.read(), "the scheme is still in schema.ini")
    close_scheme_dialog()


def contrast_window():
    return top_window(pyatspi.ROLE_DIALOG, CONTRAST_TITLE)


def shown_ratio(text_code, background_code):
    """The ratio the contrast window shows, worked out from the two codes: "12,63 : 1"."""
    def luminance(code):
        def linear(value):
            c = value / 255.0
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (int(code[i:i + 2], 16) for i in (1, 3, 5))
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
    a, b = luminance(text_code), luminance(background_code)
    ratio = (a + 0.05) / (b + 0.05) if a >= b else (b + 0.05) / (a + 0.05)
    hundredths = int(ratio * 100.0)
    while (hundredths + 1) / 100.0 <= ratio:
        hundredths += 1
    while hundredths > 0 and hundredths / 100.0 > ratio:
        hundredths -= 1
    return hundredths, f"{hundredths // 100},{hundredths % 100:02d} : 1"


CONTRAST_TABLE = "Kontrast der Bereiche"
CONTRAST_COLUMNS = ("Bereich", "Probe", "Kontrast", "Normale Schrift AA", "Normale Schrift AAA",
                    "Große Schrift AA", "Große Schrift AAA")
CONTRAST_AREAS = ("Oben", "Mitte", "Unten")


def contrast_table(window):
    return find(window, pyatspi.ROLE_TABLE, CONTRAST_TABLE)


def expected_contrast_row(current, area):
    """The texts of an area's cells, left to right, worked out from the page's captions."""
    background, text = (caption_code(c) for c in current.captions[area])
    hundredths, ratio = shown_ratio(text, background)
    row = [area, f"Schrift {text} auf Hintergrund {background}", ratio]
    for grade, threshold in (("AA", 450), ("AAA", 700), ("AA", 300), ("AAA", 450)):
        row.append(f"{grade} {'erfüllt' if hundredths >= threshold else 'nicht erfüllt'}")
    return row


def contrast_rows_follow(current):
    """None until every cell of the table tells what the page's captions give."""
    window = contrast_window()
    if window is None:
        return None
    table = contrast_table(window).queryTable()
    for row, area in enumerate(CONTRAST_AREAS):
        shown = [table.getAccessibleAt(row, column).name
                 for column in range(len(CONTRAST_COLUMNS))]
        if shown != expected_contrast_row(current, area):
            return None
    return True


def focused_cell(table):
    """Row, column and name of the table's cell that has the focus, or None."""
    cells = table.queryTable()
    for row in range(cells.nRows):
        for column in range(cells.nColumns):
            cell = cells.getAccessibleAt(row, column)
            if cell is not None and states(cell).contains(pyatspi.STATE_FOCUSED):
                return row, column, cell.name
    return None


def check_contrast_table(window):
    """A table of three rows under the seven column headers; its cells take the focus."""
    node = contrast_table(window)
    table = node.queryTable()
    require((table.nRows, table.nColumns) == (len(CONTRAST_AREAS), len(CONTRAST_COLUMNS)),
            f"the contrast table has {table.nRows} rows and {table.nColumns} columns")
    descriptions = tuple(table.getColumnDescription(c) for c in range(table.nColumns))
    require(descriptions == CONTRAST_COLUMNS, f"the contrast table's columns are {descriptions}")
    headers = tuple(table.getColumnHeader(c).name for c in range(table.nColumns))
    require(headers == CONTRAST_COLUMNS, f"the contrast table's column headers are {headers}")
    require(states(node).contains(pyatspi.STATE_FOCUSABLE), "the contrast table takes no focus")


def contrast_check():
    focus_main()
    press("alt+b")
    press("k")
    wait_mapped(CONTRAST_TITLE, 1)
    window = wait_window(pyatspi.ROLE_DIALOG, CONTRAST_TITLE)
    check_contrast_table(window)
    poll("the contrast table telling the page's colours", lambda: contrast_rows_follow(page()))
    # The keyboard reaches the table and moves from cell to cell: to "Kontrast" in "Oben".
    focus(wait_mapped(CONTRAST_TITLE, 1)[0])
    wait_focus(contrast_window, pyatspi.ROLE_TABLE, CONTRAST_TABLE)
    press("Home")
    poll("the focus on the first cell", lambda: (lambda c: c if c and c[:2] == (0, 0) else None)(
        focused_cell(contrast_table(contrast_window()))))
    press("Right")
    press("Right")
    row, column, name = poll("the focus on the ratio of 'Oben'", lambda: (
        lambda c: c if c and c[:2] == (0, 2) else None)(focused_cell(contrast_table(contrast_window()))))
    require(name == expected_contrast_row(page(), "Oben")[2], f"the ratio cell reads '{name}'")
    step(f"the focus is on '{CONTRAST_COLUMNS[column]}, {name}'")
    # A slider step in the main window: the cells of its area tell the new values.
    focus_main()
    before = page().code
    tab_to(main_window, pyatspi.ROLE_SLIDER, "Rot")
    press("Page_Down")
    changed = poll("a new colour on the page", lambda: (lambda p: p if p.code != before else None)(
        page()))
    step(f"after the step: {changed.captions}")
    poll("the contrast table telling the new colours", lambda: contrast_rows_follow(page()))
    focus(wait_mapped(CONTRAST_TITLE, 1)[0])
    press("Escape")
    poll("the contrast window closed", lambda: not mapped_windows(CONTRAST_TITLE))


def about_box():
    main = wait_mapped(MAIN_TITLE, 1)[0]
    focus(main)
    press("alt+i")
    focus([window for window in wait_mapped(MAIN_TITLE, 2) if window != main][0])
    box = wait_window(pyatspi.ROLE_DIALOG, MAIN_TITLE)
    check_about_box_names(box)
    wait_focus(lambda: top_window(pyatspi.ROLE_DIALOG, MAIN_TITLE), pyatspi.ROLE_PUSH_BUTTON, "OK")
    press("Return")
    wait_mapped(MAIN_TITLE, 1)


# --- mixing in OKLCH -----------------------------------------------------------------------------

OKLCH_NAMES = ("Helligkeit", "Buntheit", "Farbton")


def oklch_steps(code):
    """The OKLCH slider positions of a code (L in %, C in steps of 0.005, H in degrees), from
    Ottosson's published matrices, apart from the program's code."""
    def linear(value):
        c = value / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    rgb = [linear(int(code[i:i + 2], 16)) for i in (1, 3, 5)]
    m1 = [[0.4122214708, 0.5363325363, 0.0514459929], [0.2119034982, 0.6806995451, 0.1073969566],
          [0.0883024619, 0.2817188376, 0.6299787005]]
    m2 = [[0.2104542553, 0.7936177850, -0.0040720468], [1.9779984951, -2.4285922050, 0.4505937099],
          [0.0259040371, 0.7827717662, -0.8086757660]]
    roots = [sum(m1[r][i] * rgb[i] for i in range(3)) ** (1 / 3) for r in range(3)]
    lightness, a, b = (sum(m2[r][i] * roots[i] for i in range(3)) for r in range(3))
    chroma = min(round(math.hypot(a, b) / 0.005), 74)
    hue = round(math.degrees(math.atan2(b, a)) % 360) % 360 if chroma else 0
    return round(lightness * 100), chroma, hue


def oklch_sliders(window):
    """The three OKLCH slider positions; the chroma slider's value is its chroma (steps of
    0.005), the others' their position."""
    found = [find_all(window, pyatspi.ROLE_SLIDER, name) for name in OKLCH_NAMES]
    if not all(len(n) == 1 for n in found):
        return None
    lightness, chroma, hue = (nodes[0].queryValue() for nodes in found)
    require(abs(chroma.minimumIncrement - 0.005) < 1e-9 and abs(chroma.maximumValue - 0.37) < 1e-9,
            f"the chroma slider runs to {chroma.maximumValue} in steps of {chroma.minimumIncrement}")
    return (int(round(lightness.currentValue)), int(round(chroma.currentValue / 0.005)),
            int(round(hue.currentValue)))


def oklch_mixing():
    focus_main()
    code = page().code
    press("alt+a")
    press("o")
    positions = poll("the sliders named Helligkeit, Buntheit and Farbton",
                     lambda: oklch_sliders(main_window()))
    step(f"mixing in OKLCH: {code} stands at {positions}")
    window = main_window()
    require(not find_all(window, pyatspi.ROLE_SLIDER, "Rot"), "a slider is still named 'Rot'")
    require(positions == oklch_steps(code),
            f"the sliders stand at {positions}, not at {oklch_steps(code)} for {code}")
    require(text_of(find(window, pyatspi.ROLE_TEXT, "HTML-Farbe")) == code,
            "switching the mixing changed the colour")
    lightness, chroma, hue = positions
    sliders = find(window, BOX, "Farbanteile")
    for number in (str(lightness), f"{chroma * 0.005:.3f}".replace(".", ","), str(hue)):
        require(find_all(sliders, pyatspi.ROLE_LABEL, number), f"no number label reads '{number}'")
    for name in OKLCH_NAMES:
        slider = find(window, pyatspi.ROLE_SLIDER, name)
        require(name in slider.description, f"the slider '{name}' is described as "
                f"'{slider.description}'")
        find(window, pyatspi.ROLE_IMAGE, f"Verlauf {name}")
    # One step of the lightness: the slider and the code follow.
    tab_to(main_window, pyatspi.ROLE_SLIDER, "Helligkeit")
    press("Up")
    stepped = poll("the lightness one step lower and a new colour", lambda: (
        lambda w: w if oklch_sliders(w) == (lightness - 1, chroma, hue)
        and text_of(find(w, pyatspi.ROLE_TEXT, "HTML-Farbe")) != code else None)(main_window()))
    step(f"after the step: {text_of(find(stepped, pyatspi.ROLE_TEXT, 'HTML-Farbe'))}")
    press("alt+a")
    press("r")
    back = poll("the sliders named Rot, Grün and Blau again", lambda: (
        lambda p: p if p.slider_code() == p.code else None)(page()))
    step(f"mixing in RGB again: {back.code}")


def main():
    step("waiting for the program in the accessibility tree")
    window = wait_window(pyatspi.ROLE_FRAME, MAIN_TITLE)
    focus_main()
    check_main_window_names(window)
    step("keyboard path: the red slider")
    move_red_slider()
    step("keyboard path: each component")
    select_components()
    step("keyboard path: saving a scheme")
    saved = save_scheme()
    change_a_colour()
    step("keyboard path: loading it")
    load_scheme(saved)
    step("keyboard path: deleting it")
    delete_scheme()
    step("the about box")
    about_box()
    step("the contrast window")
    contrast_check()
    step("mixing in OKLCH")
    oklch_mixing()
    step("quitting through the menu")
    choose_from_file_menu("Beenden", "b")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"{NAME}: FAILED: {failure}", file=sys.stderr, flush=True)
        sys.exit(1)
