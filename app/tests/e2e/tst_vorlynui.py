#!/usr/bin/python3
"""The program end to end, as a user meets it: the real vorlyn binary on a virtual X server
with a window manager, signed in to the local test service's demo account (vtestserviced
--demo on 127.0.0.1:7001). Keys and clicks go through xdotool, the widgets are read through
the accessibility bus.

    tst_vorlynui.py --bin <folder with vorlyn and vtestserviced> --source <source tree>
                    [unittest arguments]

Needs DISPLAY and a session bus of its own (ctest runs it under xvfb-run and dbus-run-session).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorlynui as ui  # noqa: E402

OPTIONS = None
# The wizards a login may open: the registration wizard and the complete-data wizard.
WIZARD_TITLES = ("vorlyn Registration", "Complete user profile")


class VorlynUiTest(unittest.TestCase):
    """Each test starts the program once, with a profile of its own."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="vorlyn-ui.")
        ui.start_accessibility_bus()
        # The keyring that takes the remembered password: a throw-away one in a folder of
        # its own, unlocked.
        keyring_env = dict(os.environ, XDG_DATA_HOME=os.path.join(cls.work, "keyring"))
        subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets",
                        "--daemonize"], input=os.urandom(12).hex(), text=True,
                       env=keyring_env, stdout=subprocess.DEVNULL, check=True)
        cls.window_manager = ui.start_window_manager()
        try:
            cls.service = ui.Service(os.path.join(OPTIONS.bin, "vtestserviced"), ["--demo"],
                                     os.path.join(cls.work, "service.log"))
        except BaseException:
            ui.stop(cls.window_manager)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.service.stop()
        ui.stop(cls.window_manager)

    def setUp(self):
        self.profile = ui.Profile(self.work)
        self.program = None
        self.program_log = os.path.join(self.profile.root, "program.log")

    def tearDown(self):
        ui.stop(self.program)
        self.profile.remove()

    def program_output(self, lines=30):
        with open(self.program_log, errors="replace") as log:
            return "".join(log.readlines()[-lines:])

    # Steps -------------------------------------------------------------------------------

    def start(self, *arguments):
        with open(self.program_log, "w") as log:
            self.program = subprocess.Popen(
                [os.path.join(OPTIONS.bin, "vorlyn"), "--loginserver", "127.0.0.1"]
                + list(arguments), env=ui.program_environment(self.profile),
                stdout=log, stderr=subprocess.STDOUT)
        ui.wait_for(lambda: ui.application_of(self.program.pid) or self.ended(), 60,
                    "the program on the accessibility bus")
        self.assertIsNone(self.program.poll(), "the program ended at its start")

    def ended(self):
        return self.program.poll() is not None

    def wait(self, probe, what, timeout=60):
        try:
            return ui.wait_for(lambda: self.ended() or probe(), timeout, what)
        except ui.Timeout as timeout_error:
            raise AssertionError("%s\nwindows: %s\naccessible tree:\n%s\nprogram output:\n%s" % (
                timeout_error, [ui.window_title(w) for w in ui.visible_windows(self.program.pid)],
                ui.dump(self.program.pid), self.program_output())) from None
        finally:
            self.assertIsNone(self.program.poll(), "the program ended while waiting for "
                              + what)

    def untitled_dialogs(self):
        # The registration and complete-data wizards, known by their titles (message boxes have
        # others).
        return [dialog for title in WIZARD_TITLES
                for dialog in ui.showing(self.program.pid, "dialog", title, max_depth=1)]

    def close_dialog(self):
        dialog = self.wait(self.untitled_dialogs, "the dialog")[0]
        window = self.wait(lambda: ui.window_of(self.program.pid, dialog), "the dialog's window")
        ui.activate(window)
        ui.key("Escape")
        self.wait(lambda: not self.untitled_dialogs(), "the dialog to close")

    def login_form(self):
        """The account and password fields of the showing login view, or None. The account
        field is the editable combo box (its accessible name is its current text)."""
        pid = self.program.pid
        accounts = []
        for combo in ui.showing(pid, "combo box"):
            accounts += [c for c in (combo.getChildAtIndex(i) for i in range(combo.childCount))
                         if c is not None and ui.role(c) == "text"]
        passwords = ui.showing(pid, "password text", "Password")
        if len(accounts) != 1 or len(passwords) != 1:
            return None
        return accounts[0], passwords[0]

    def wait_for_login_view(self):
        window = self.wait(lambda: ui.visible_windows(self.program.pid, ui.SIGNED_OUT_TITLE),
                           "the login window titled %r" % ui.SIGNED_OUT_TITLE)
        form = self.wait(self.login_form, "the login view's account and password fields")
        return window[0], form

    def type_login(self, account, password):
        window, (account_field, password_field) = self.wait_for_login_view()
        ui.activate(window)
        ui.click_into(account_field)
        ui.type_text(account)
        ui.click_into(password_field)
        ui.type_text(password)
        self.assertEqual(ui.text_of(account_field), account, "the typed account")
        self.assertTrue(ui.is_focused(password_field))
        ui.key("Return")

    def wait_for_contact_list(self, wizards_allowed):
        """Waits for the signed-in title, closing the complete-data wizard when it comes;
        answers how many wizards were closed."""
        closed = 0

        def signed_in():
            nonlocal closed
            if ui.visible_windows(self.program.pid, ui.SIGNED_IN_TITLE):
                return True
            if self.untitled_dialogs() and closed < wizards_allowed:
                self.close_dialog()
                closed += 1
            return False
        self.wait(signed_in, "the window title %r" % ui.SIGNED_IN_TITLE)
        return closed

    def wait_for_nicknames(self):
        self.wait(lambda: ui.visible_nicknames(self.program.pid, ui.DEMO_NICKNAMES)
                  == set(ui.DEMO_NICKNAMES),
                  "the demo contacts' nicknames %s in the contact view" % ui.DEMO_NICKNAMES)

    # Tests -------------------------------------------------------------------------------

    def test_typed_login_from_a_fresh_profile(self):
        self.start()
        # Without any saved login the registration wizard comes first, the main window hidden.
        self.wait(self.untitled_dialogs, "the registration wizard")
        self.assertIsNone(self.login_form(), "the login view while the wizard is open")
        self.close_dialog()
        self.type_login(ui.ACCOUNT, ui.PASSWORD)
        # The account's first login on this computer asks for its missing user data once.
        self.assertEqual(self.wait_for_contact_list(wizards_allowed=1), 1,
                         "the complete-data wizard of a first login")
        self.assertIn("user %s online" % ui.ACCOUNT, self.service.output())
        self.wait_for_nicknames()

    def test_automatic_login_of_the_saved_demo_profile(self):
        self.profile.make_demo(OPTIONS.source)
        self.start("--autologin")
        # The login view counts down with the saved login filled in; nothing is typed.
        _, (account_field, _) = self.wait_for_login_view()
        self.assertIn(ui.text_of(account_field), (ui.ACCOUNT, ui.DEMO_EMAIL))
        self.wait(lambda: [n for n in ui.showing(self.program.pid, "label")
                           if ui.name(n).startswith("Login will start in")],
                  "the automatic login's countdown")
        self.assertEqual(self.wait_for_contact_list(wizards_allowed=0), 0)
        self.assertIn("user %s online" % ui.ACCOUNT, self.service.output())
        self.wait_for_nicknames()

    def test_wrong_password(self):
        self.start()
        self.wait(self.untitled_dialogs, "the registration wizard")
        self.close_dialog()
        self.type_login(ui.ACCOUNT, "not-the-password")
        self.wait(lambda: ui.showing(self.program.pid, "label", "Login failed..."),
                  "the login view's message \"Login failed...\"")
        # Still on the login view, not signed in.
        self.assertTrue(self.login_form())
        self.assertEqual(ui.visible_windows(self.program.pid, ui.SIGNED_IN_TITLE), [])
        self.assertEqual(ui.visible_windows(self.program.pid, ui.SIGNED_OUT_TITLE),
                         ui.visible_windows(self.program.pid))

    def test_sign_out_returns_to_the_login_view(self):
        self.profile.make_demo(OPTIONS.source)
        self.start("--autologin")
        self.wait_for_contact_list(wizards_allowed=0)
        self.wait_for_nicknames()
        pid = self.program.pid
        window = ui.visible_windows(pid, ui.SIGNED_IN_TITLE)[0]
        ui.activate(window)
        frame = ui.showing(pid, "frame", max_depth=1)[0]
        top_x, _ = ui.settled_centre(frame)

        def file_menu():
            # The menu bar may hide itself until the pointer comes over the top of the window.
            found = ui.showing(pid, "menu item", "File")
            if not found:
                ui.xdotool("mousemove", "--sync", top_x,
                           frame.queryComponent().getExtents(0).y + 20)
            return found
        file_menu = self.wait(file_menu, "the File menu")
        ui.click_at(*ui.centre(file_menu[0]))
        sign_out = self.wait(lambda: ui.showing(pid, "menu item", "Sign out"),
                             "the menu entry \"Sign out\"")
        ui.click_at(*ui.centre(sign_out[0]))
        self.wait(lambda: ui.visible_windows(pid, ui.SIGNED_OUT_TITLE),
                  "the title %r after signing out" % ui.SIGNED_OUT_TITLE)
        _, (account_field, _) = self.wait_for_login_view()
        self.assertIn(ui.text_of(account_field), (ui.ACCOUNT, ui.DEMO_EMAIL))
        self.wait(lambda: not ui.visible_nicknames(pid, ui.DEMO_NICKNAMES),
                  "the contact list to go")
        self.assertEqual(ui.showing(pid, "label", "Login failed..."), [])


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", required=True)
    OPTIONS, rest = parser.parse_known_args()
    for tool in ("xdotool", "openbox", "xprop", "dbus-send", "gnome-keyring-daemon"):
        if not subprocess.run(["which", tool], stdout=subprocess.DEVNULL).returncode == 0:
            sys.exit("tst_vorlynui: %s is missing (scripts/install-deps.sh)" % tool)
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("tst_vorlynui: needs DISPLAY and a session bus (xvfb-run, dbus-run-session)")
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
