"""Listens to what Orca says about Tintvane while a keyboard-only session goes through it.

Called by e2e_orca.sh inside a virtual X server where Orca runs on a private accessibility bus,
with the program's process id, Orca's speech log (one "SPEECH OUTPUT: '...'" record for each
utterance, written as Orca speaks), Orca's debug log, the Qt version the program runs on and
whether this Orca presents announcements. Keys go through xdotool; every check waits on the
speech log, with a timeout, for what a blind user needs to hear.

Each check has a name and says what it heard when it fails. Checks listed in WAITING are known
to fail until the program does what they check; they are reported, but do not fail the run.
A check in WAITING that passes is reported too, so the entry can go.
"""

import argparse
import math
import os
import re
import subprocess
import sys
import time

import pyatspi

NAME = "e2e_orca"
MAIN_TITLE = "Tintvane"
DIALOG_TITLE = "Farbschema laden/speichern"
CONTRAST_TITLE = "Kontrast"
SCHEME = "Nacht"
RED_HINT = "Einstellen des roten Farbanteiles für die ausgewählte Komponente"
COMPONENTS = ["Oben: Hintergrund", "Oben: Schrift", "Mitte: Hintergrund", "Mitte: Schrift",
              "Unten: Hintergrund", "Unten: Schrift"]
COMPONENT_PATTERN = re.compile(r"\b(?:Oben|Mitte|Unten): (?:Hintergrund|Schrift)\b")
# Roles as Orca names them: "statusbar" and "push button" (Orca 43), "status bar" and "button"
# (Orca 48).
STATUS_BAR = re.compile(r"\bstatus ?bar\b")
PUSH_BUTTON = re.compile(r"\b(?:push )?button\b")
# How long Orca may take to start speaking after a key, and how long it must stay silent before
# the utterances of one key count as complete.
ANSWER_TIMEOUT = 20.0
QUIET = 2.5
# Moving the focus by Tab: Orca answers at once, in one burst.
TAB_QUIET = 0.8

# The checks that fail until the program speaks as needed, with what they wait for: a check
# written before the work it checks goes in here until that work lands.
WAITING = {}


class Failure(Exception):
    pass


START = time.monotonic()


def step(text):
    print(f"{NAME}: {time.monotonic() - START:6.1f} s  {text}", flush=True)


# --- what Orca said ----------------------------------------------------------------------------

class Speech:
    """The utterances of Orca's speech log, read as the file grows.

    Each record is written whole and flushed ("SPEECH OUTPUT: 'text'", maybe followed by the
    voice); an utterance with line breaks spans several lines of the file.
    """

    RECORD = re.compile(r"(?m)^SPEECH OUTPUT: '")
    # The text up to its closing quote; after it Orca may name the voice: " voice=uppercase"
    # (Orca 43) or the voice's settings as a dictionary (Orca 48).
    TEXT = re.compile(r"(?s)(.*)'(?: \{.*\}| [a-z_]+=.*)?")

    def __init__(self, path):
        self.path = path
        self.utterances = []

    def refresh(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                content = log.read()
        except FileNotFoundError:
            return
        records = self.RECORD.split(content)[1:]
        if records and not records[-1].endswith("\n"):
            records.pop()  # caught while being written
        self.utterances = [self.text_of(record.rstrip("\n")) for record in records]

    @classmethod
    def text_of(cls, record):
        match = cls.TEXT.fullmatch(record)
        return match.group(1) if match else record.rsplit("'", 1)[0]

    def mark(self):
        self.refresh()
        return len(self.utterances)

    def since(self, mark):
        return self.utterances[mark:]

    def wait(self, what, satisfied, mark, timeout=ANSWER_TIMEOUT, quiet=QUIET):
        """Waits until satisfied(utterances since mark) is true and returns those utterances.

        Fails after timeout, or earlier once Orca has answered and then stayed quiet for `quiet`
        seconds without saying what is needed.
        """
        start = time.monotonic()
        deadline = start + timeout
        count, changed = 0, start
        while True:
            self.refresh()
            heard = self.since(mark)
            if satisfied(heard):
                return heard
            now = time.monotonic()
            if len(heard) != count:
                count, changed = len(heard), now
            if heard and now - changed >= quiet:
                raise Failure(f"{what}; Orca said {quote(heard)}")
            if now >= deadline:
                raise Failure(f"{what}; Orca said {quote(heard) if heard else 'nothing'} "
                              f"within {timeout:.0f} s")
            time.sleep(0.1)

    def settle(self, mark, quiet=QUIET, timeout=ANSWER_TIMEOUT):
        """Waits until Orca has said something since mark and then stayed quiet; returns it."""
        try:
            self.wait("", lambda heard: False, mark, timeout=timeout, quiet=quiet)
        except Failure:
            pass
        return self.since(mark)


def quote(utterances):
    return " | ".join(f"'{text}'" for text in utterances)


def said(*needles):
    """True for utterances of which one contains every needle (a string or a compiled pattern)."""
    def test(heard):
        for text in heard:
            if all(needle.search(text) if isinstance(needle, re.Pattern) else needle in text
                   for needle in needles):
                return True
        return False
    return test


def said_all(*needles):
    """True when each needle is in one of the utterances, not necessarily the same one."""
    return lambda heard: all(said(needle)(heard) for needle in needles)


# --- keys and windows --------------------------------------------------------------------------

def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=False, capture_output=True, text=True)


class OrcaLog:
    """Orca's debug log, written line by line: when Orca is idle, and which keys it handled.

    Qt hands each key to Orca through the accessibility bus and holds it back until Orca has
    answered (100 ms at most), but shortcuts such as a menu's Alt+D bypass that queue. When Orca
    answers late, the D of Alt+D opens the menu before the held-back Alt reaches the menu bar,
    whose lone Alt then closes the menu again; and Qt matches late answers to the wrong keys. So
    keys go to an idle Orca, and a modifier is held until Orca has handled it.
    """

    path = None
    offset = 0

    @classmethod
    def wait_idle(cls, quiet=0.5, timeout=15.0):
        """Waits until the log has not grown for `quiet` seconds."""
        if cls.path is None:
            return
        deadline = time.monotonic() + timeout
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            try:
                now_size = os.path.getsize(cls.path)
            except OSError:
                return
            now = time.monotonic()
            if now_size != size:
                size, since = now_size, now
            elif now - since >= quiet:
                return
            time.sleep(0.05)

    @classmethod
    def skip_to_end(cls):
        if cls.path is not None:
            cls.offset = os.path.getsize(cls.path)

    @classmethod
    def wait_key_handled(cls, timeout=3.0):
        """Waits until Orca has handled a key pressed since skip_to_end()."""
        if cls.path is None:
            return
        deadline = time.monotonic() + timeout
        with open(cls.path, encoding="utf-8", errors="replace") as log:
            log.seek(cls.offset)
            seen = ""
            while time.monotonic() < deadline:
                seen += log.read()
                if "^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT" in seen:
                    return
                time.sleep(0.02)


def press(*keys):
    """Presses each key or combination ("alt+d") once Orca is idle."""
    for combination in keys:
        OrcaLog.wait_idle()
        step(f"pressing {combination}")
        *modifiers, key = combination.split("+")
        for modifier in modifiers:
            OrcaLog.skip_to_end()
            if xdotool("keydown", modifier).returncode != 0:
                raise Failure(f"xdotool could not press {modifier}")
            OrcaLog.wait_key_handled()
        failed = xdotool("key", key).returncode != 0
        for modifier in reversed(modifiers):
            xdotool("keyup", modifier)
        if failed:
            raise Failure(f"xdotool could not send {combination}")


def press_twice(combination):
    """A combination pressed twice quickly: Orca's double press (within half a second)."""
    OrcaLog.wait_idle()
    step(f"pressing {combination} twice")
    if xdotool("key", "--clearmodifiers", "--delay", "150", combination,
               combination).returncode != 0:
        raise Failure(f"xdotool could not send {combination}")


def type_text(text):
    OrcaLog.wait_idle()
    step(f"typing '{text}'")
    if xdotool("type", "--delay", "60", text).returncode != 0:
        raise Failure("xdotool could not type")


class Program:
    def __init__(self, pid):
        self.pid = pid

    def windows(self, title):
        found = xdotool("search", "--all", "--onlyvisible", "--pid", str(self.pid),
                        "--name", f"^{title}$")
        return [w for w in found.stdout.split() if w and xdotool("getwindowname", w).stdout
                .rstrip("\n") == title]

    def wait_windows(self, title, count, timeout=20.0):
        deadline = time.monotonic() + timeout
        while True:
            windows = self.windows(title)
            if len(windows) == count:
                return windows
            if time.monotonic() > deadline:
                raise Failure(f"{len(windows)} instead of {count} visible window(s) '{title}'")
            time.sleep(0.1)

    def focus(self, title):
        """Gives the window the keyboard focus (there is no window manager to do it)."""
        window = self.wait_windows(title, 1)[0]
        if xdotool("windowfocus", "--sync", window).returncode != 0:
            xdotool("windowfocus", window)
        return window

    def extents(self, role, name):
        """Screen position and size of a control, read from the accessibility tree."""
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.get_process_id() != self.pid:
                continue
            app.clear_cache()
            found = pyatspi.findDescendant(app, lambda n: n.getRole() == role and n.name == name)
            if found is not None:
                box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return box.x, box.y, box.width, box.height
        return None


# --- the checks --------------------------------------------------------------------------------

class Run:
    def __init__(self, program, speech, qt_version, orca_announces):
        self.program = program
        self.speech = speech
        self.qt_version = qt_version
        self.orca_announces = orca_announces
        self.results = []

    def check(self, name, action, skip=None):
        """Runs one named check; a failure of one in WAITING is reported but tolerated."""
        if skip:
            step(f"check '{name}': skipped, {skip}")
            self.results.append((name, "skipped"))
            return None
        step(f"check '{name}'")
        try:
            result = action()
        except Failure as failure:
            if name in WAITING:
                step(f"check '{name}': not yet, waiting for {WAITING[name]}: {failure}")
                self.results.append((name, "waiting"))
            else:
                print(f"{NAME}: FAILED: check '{name}': {failure}", file=sys.stderr, flush=True)
                self.results.append((name, "failed"))
            return None
        if name in WAITING:
            step(f"check '{name}': passes now; take it out of WAITING in orca_speech.py")
            self.results.append((name, "passed, still listed as waiting"))
        else:
            step(f"check '{name}': passed")
            self.results.append((name, "passed"))
        return True if result is None else result

    def require(self, name, action):
        """A check the following steps depend on: the run ends when it fails."""
        if self.check(name, action) is None and self.results[-1][1] != "waiting":
            raise Failure(f"cannot go on without '{name}'")

    def expect(self, what, needle_test, keys=(), timeout=ANSWER_TIMEOUT):
        mark = self.speech.mark()
        if keys:
            press(*keys)
        return self.speech.wait(what, needle_test, mark, timeout=timeout)

    def announcements(self):
        """Why announcements cannot be heard here; None when they can."""
        if self.qt_version < (6, 8):
            return f"Qt {'.'.join(map(str, self.qt_version))} has no accessibility announcements"
        if not self.orca_announces:
            return "this Orca does not present announcements"
        return None


def contrast_text(text_code, background_code):
    """The ratio as the contrast window shows it: two decimals cut off, "15,46 : 1"."""
    def luminance(code):
        def linear(value):
            c = value / 255.0
            return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (int(code[i:i + 2], 16) for i in (1, 3, 5))
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)
    a, b = sorted((luminance(text_code), luminance(background_code)), reverse=True)
    hundredths = math.floor((a + 0.05) / (b + 0.05) * 100 + 1e-9)
    return f"{hundredths // 100},{hundredths % 100:02d} : 1"


RED_WORD = re.compile(r"\bRot\b")
AA_MET = re.compile(r"(?<![A-Za-z])AA erfüllt")


def session(run):
    program, speech = run.program, run.speech

    step("the main window")
    mark = speech.mark()
    program.focus(MAIN_TITLE)
    run.require("window title spoken",
                lambda: speech.wait("the window named on focus", said("Tintvane"), mark))
    run.check("slider spoken by name",
              lambda: speech.wait("the red slider spoken as 'Rot' with its value 221",
                                  said(RED_WORD, "221"), mark))
    speech.settle(mark)

    run.check("slider value spoken after a step",
              lambda: run.expect("the new value 222 after Down", said("222"), ["Down"]))
    run.check("slider value spoken after a step back",
              lambda: run.expect("the value 221 after Up", said("221"), ["Up"]))

    step("the status bar, with the pointer on the red slider")
    box = program.extents(pyatspi.ROLE_SLIDER, "Rot")
    if box is None:
        raise Failure("no slider 'Rot' in the accessibility tree")
    xdotool("mousemove", "--sync", str(box[0] + box[2] // 2), str(box[1] + box[3] // 2))
    mark = speech.mark()
    # Orca+KP_Enter twice quickly: "read the status bar".
    press_twice("KP_Insert+KP_Enter")
    run.require("status bar read",
                lambda: speech.wait("Orca reading the status bar", said(STATUS_BAR), mark))
    run.check("status bar texts",
              lambda: speech.wait(f"the hint '{RED_HINT}' and the code #DDDDDD after "
                                  "'statusbar'",
                                  lambda heard: said_all(RED_HINT, "#DDDDDD")(
                                      after(STATUS_BAR, heard)),
                                  mark))
    speech.settle(mark)

    step("the menu")
    run.check("menu item spoken",
              lambda: run.expect("the first item of the menu 'Datei'",
                                 said("Farbauswahldialog"), ["alt+d"]))
    # Escape closes the menu and leaves the menu bar active on "Datei"; a second one leaves it.
    run.check("menu spoken",
              lambda: run.expect("the menu 'Datei' after Escape", said("Datei"), ["Escape"]))
    run.require("focus back from the menu",
                lambda: run.expect("the slider after a second Escape", said("slider"),
                                   ["Escape"]))
    speech.settle(speech.mark(), quiet=1.0, timeout=2)

    step("the code field")
    run.check("code field reached with Alt+H",
              lambda: run.expect("the code field 'HTML-Farbe' with #DDDDDD after Alt+H",
                                 said_all("HTML-Farbe", "#DDDDDD"), ["alt+h"]))
    speech.settle(speech.mark(), quiet=1.0, timeout=2)

    step("the radio buttons")
    heard = run.check("radio button spoken", lambda: tab_to_component(run, "Oben: Hintergrund"))
    run.check("radio button with its code",
              lambda: heard if heard and said("#DDDDDD")(heard) else
              fail_with("the code #DDDDDD with 'Oben: Hintergrund'", heard or []))

    step("the arrow keys in the component selection")
    if heard:
        run.check("arrow key moves to the next component",
                  lambda: run.expect("'Oben: Schrift' after Down", said("Oben: Schrift"),
                                     ["Down"]))
        run.check("arrow keys through all six components", lambda: arrow_order(run))

    step("the scheme dialog")
    scheme_session(run)

    # Last, as loading the scheme has checked "Oben: Hintergrund" again: the slider step
    # changes the top background.
    step("the contrast window")
    contrast_session(run)

    step("mixing in OKLCH")
    oklch_session(run)

    step("quitting through the menu")
    for _ in range(2):
        program.focus(MAIN_TITLE)
        choose_from_menu(run, "alt+d", "b")
        try:
            program.wait_windows(MAIN_TITLE, 0, timeout=10)
            return
        except Failure:
            # A key lost between Qt and Orca (see OrcaLog), not the program's fault.
            step("the main window is still open; once more")
    raise Failure("the program did not quit through the menu")


def oklch_session(run):
    """Mixing in OKLCH: the sliders spoken by their new names and values, a step of the
    lightness, then back to RGB. The top background is #DEDDDD: lightness 90, no chroma."""
    program, speech = run.program, run.speech
    program.focus(MAIN_TITLE)
    choose_from_menu(run, "alt+a", "o")
    speech.settle(speech.mark(), quiet=1.0, timeout=5)
    heard = tab_until(speech, said("Helligkeit"), 12)
    if heard is None:
        run.check("lightness slider reached",
                  lambda: fail_with("the slider 'Helligkeit' within 12 presses of Tab", []))
        return
    run.check("lightness slider spoken with its value",
              lambda: heard if said_all("slider", "90")(heard) else
              fail_with("'Helligkeit' spoken as a slider at 90", heard))
    run.check("lightness value spoken after a step",
              lambda: run.expect("the new lightness 91 after Down", said("91"), ["Down"]))
    run.check("chroma slider spoken by name",
              lambda: run.expect("the slider 'Buntheit' after Tab", said_all("Buntheit", "slider"),
                                 ["Tab"]))
    run.check("chroma spoken as its value after a step, not as the slider's position",
              lambda: run.expect("the chroma 0.005 after Down", said(re.compile(r"0[.,]005")),
                                 ["Down"]))
    run.check("hue slider spoken by name",
              lambda: run.expect("the slider 'Farbton' after Tab", said_all("Farbton", "slider"),
                                 ["Tab"]))
    choose_from_menu(run, "alt+a", "r")
    speech.settle(speech.mark(), quiet=1.0, timeout=5)
    run.check("red slider named again after mixing in RGB",
              lambda: tab_until(speech, said(RED_WORD), 12) or fail_with(
                  "the slider 'Rot' within 12 presses of Tab after choosing RGB", []))


def choose_from_menu(run, menu_key, item_key):
    """Opens a menu and picks an item once Orca has spoken the open menu, so the item's key
    reaches the menu and not the window under it."""
    mark = run.speech.mark()
    press(menu_key)
    run.speech.settle(mark, quiet=1.0, timeout=10)
    press(item_key)


def after(marker, heard):
    """The utterances from the first one that contains marker on; none without it."""
    for i, text in enumerate(heard):
        if marker.search(text) if isinstance(marker, re.Pattern) else marker in text:
            return heard[i:]
    return []


def fail_with(what, heard):
    raise Failure(f"{what}; Orca said {quote(heard) if heard else 'nothing'}")


def tab_to_component(run, component, most=12):
    """Presses Tab until Orca speaks that component; returns what it said there."""
    heard = tab_until(run.speech, said(component), most)
    if heard is None:
        raise Failure(f"'{component}' not reached with {most} presses of Tab")
    if not said("radio button")(heard):
        fail_with(f"'{component}' spoken as a radio button", heard)
    return heard


def tab_until(speech, satisfied, most, key="Tab"):
    """Presses key until Orca says what is needed; returns all it said at that stop, or None."""
    for _ in range(most):
        mark = speech.mark()
        press(key)
        try:
            speech.wait("", satisfied, mark, timeout=10, quiet=TAB_QUIET)
        except Failure:
            continue
        return speech.settle(mark, quiet=TAB_QUIET)
    return None


def arrow_order(run):
    """Down through the components from 'Oben: Schrift', wrapping, then Up back."""
    expected = [("Down", c) for c in COMPONENTS[2:] + COMPONENTS[:1]] + [("Up", COMPONENTS[-1])]
    spoken = []
    for key, component in expected:
        mark = run.speech.mark()
        press(key)
        try:
            heard = run.speech.wait(f"a component after {key}",
                                    lambda h: said(COMPONENT_PATTERN)(h), mark, timeout=6)
            names = [COMPONENT_PATTERN.search(t).group(0) for t in heard
                     if COMPONENT_PATTERN.search(t)]
            spoken.append(f"{key}: {names[0]}")
            if names[0] != component:
                raise Failure(f"{key} led to '{names[0]}' instead of '{component}'")
        except Failure as failure:
            raise Failure(f"{failure}; the way so far: {', '.join(spoken) or 'none'}") from None
    return True


def contrast_session(run):
    program, speech = run.program, run.speech
    program.focus(MAIN_TITLE)
    choose_from_menu(run, "alt+b", "k")
    program.wait_windows(CONTRAST_TITLE, 1)
    mark = speech.mark()
    program.focus(CONTRAST_TITLE)
    run.check("contrast window spoken",
              lambda: speech.wait("the window 'Kontrast' named on focus", said("Kontrast"), mark))
    speech.settle(mark)
    # Across the row of the top area: the ratio, then the verdict for normal text, AA.
    heard = speech.since(mark)
    run.check("contrast table ratio",
              lambda: move_until(run, "Right", said_all("Kontrast", "15,46 : 1"),
                                 "the column 'Kontrast' and '15,46 : 1' of the top area", heard))
    run.check("contrast table verdict",
              lambda: move_until(run, "Right", said(AA_MET),
                                 "'AA erfüllt' of the top area", []))

    # A step of the red slider in the main window: the top background becomes #DEDDDD.
    mark = speech.mark()
    program.focus(MAIN_TITLE)
    speech.settle(mark, quiet=1.0, timeout=5)
    if tab_until(speech, lambda h: said_all("slider", RED_HINT)(h) or said("slider", RED_WORD)(h),
                 12, key="shift+Tab") is None:
        run.check("red slider reached again",
                  lambda: fail_with("the red slider within 12 presses of Shift+Tab", []))
        return
    run.check("slider step with the contrast window open",
              lambda: run.expect("the new value 222 after Down", said("222"), ["Down"]))
    ratio = contrast_text("#000000", "#DEDDDD")
    mark = speech.mark()
    program.focus(CONTRAST_TITLE)
    speech.settle(mark)
    run.check("contrast table after a slider step",
              lambda: move_until(run, "Left", said(ratio),
                                 f"the new ratio {ratio} of the top area", speech.since(mark)))
    program.focus(CONTRAST_TITLE)
    press("Escape")
    program.wait_windows(CONTRAST_TITLE, 0)


def move_until(run, key, satisfied, what, heard, most=4):
    """Presses key until Orca says what is needed; what was already said counts too."""
    if satisfied(heard):
        return heard
    everything = list(heard)
    for _ in range(most):
        mark = run.speech.mark()
        press(key)
        heard = run.speech.settle(mark, timeout=6)
        everything += heard
        if satisfied(heard):
            return heard
        if not heard:
            break
    fail_with(what, everything)


def scheme_session(run):
    program, speech = run.program, run.speech
    skip = run.announcements()

    def open_dialog():
        program.focus(MAIN_TITLE)
        choose_from_menu(run, "alt+d", "s")
        program.wait_windows(DIALOG_TITLE, 1)
        mark = speech.mark()
        program.focus(DIALOG_TITLE)
        return mark

    def tab_to(name, role, most=12):
        heard = tab_until(speech, said_all(name, role), most)
        if heard is None:
            what = role.pattern if isinstance(role, re.Pattern) else role
            raise Failure(f"no {what} '{name}' spoken within {most} presses of Tab")
        return heard

    def schemes_on_disk():
        try:
            with open("schema.ini", encoding="latin-1") as stored:
                return stored.read()
        except FileNotFoundError:
            return ""

    def wait_file(what, test, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not test(schemes_on_disk()):
            if time.monotonic() > deadline:
                raise Failure(f"timeout: {what}")
            time.sleep(0.1)

    def select_scheme():
        heard = tab_to("Gespeicherte Farbschemata", re.compile("(?i)list"))
        mark = speech.mark()
        press("Down")
        heard += speech.settle(mark, timeout=3)
        if not said(SCHEME)(heard):
            fail_with(f"'{SCHEME}' in the list", heard)

    mark = open_dialog()
    run.require("scheme dialog spoken",
                lambda: speech.wait("the dialog and its name field",
                                    said_all(DIALOG_TITLE, "Bitte geben Sie einen Namen ein"),
                                    mark))
    speech.settle(mark)
    type_text(SCHEME)
    run.require("button 'Speichern' spoken", lambda: tab_to("Speichern", PUSH_BUTTON))
    mark = speech.mark()
    press("space")
    wait_file(f"'[{SCHEME}]' in schema.ini", lambda text: f"[{SCHEME}]" in text)
    run.check("saving announced",
              lambda: speech.wait("the announcement of the saved scheme",
                                  said(f"Schema „{SCHEME}“ gespeichert"), mark), skip=skip)

    run.check("scheme in the list spoken", select_scheme)
    run.require("button 'Laden' spoken", lambda: tab_to("Laden", PUSH_BUTTON))
    mark = speech.mark()
    press("space")
    program.wait_windows(DIALOG_TITLE, 0)
    run.check("loading announced",
              lambda: speech.wait("the announcement of the loaded scheme",
                                  said(f"Schema „{SCHEME}“ geladen"), mark), skip=skip)

    speech.settle(open_dialog(), quiet=1.0, timeout=5)
    run.check("scheme in the list spoken again", select_scheme)
    run.require("button 'Löschen' spoken", lambda: tab_to("Löschen", PUSH_BUTTON))
    mark = speech.mark()
    press("space")
    wait_file(f"'[{SCHEME}]' gone from schema.ini", lambda text: f"[{SCHEME}]" not in text)
    run.check("deleting announced",
              lambda: speech.wait("the announcement of the deleted scheme",
                                  said(f"Schema „{SCHEME}“ gelöscht"), mark), skip=skip)
    run.require("button 'Schließen' spoken", lambda: tab_to("Schließen", PUSH_BUTTON))
    press("space")
    program.wait_windows(DIALOG_TITLE, 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pid", type=int)
    parser.add_argument("speech_log")
    parser.add_argument("debug_log")
    parser.add_argument("qt_version")
    parser.add_argument("orca_announces", choices=["yes", "no"])
    args = parser.parse_args()
    OrcaLog.path = args.debug_log
    qt_version = tuple(int(part) for part in args.qt_version.split(".")[:2])
    run = Run(Program(args.pid), Speech(args.speech_log), qt_version, args.orca_announces == "yes")
    try:
        session(run)
    except Failure as failure:
        print(f"{NAME}: FAILED: {failure}", file=sys.stderr, flush=True)
        run.results.append(("the session", "failed"))
    counts = {}
    for _, outcome in run.results:
        counts[outcome] = counts.get(outcome, 0) + 1
    step("Orca checks: " + ", ".join(f"{outcome} {count}" for outcome, count in counts.items()))
    for name, outcome in run.results:
        if outcome not in ("passed", "skipped"):
            step(f"  {outcome}: {name}")
    if any(outcome == "failed" for _, outcome in run.results):
        step("everything Orca said: " + quote(run.speech.utterances))
        sys.exit(1)


if __name__ == "__main__":
    main()
