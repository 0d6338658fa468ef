"""Drives the real program on an X server: windows through xdotool, widgets through the
accessibility bus (AT-SPI). Shared by the UI end-to-end test and the start-up benchmark.

The caller provides the X server (DISPLAY) and a session bus (DBUS_SESSION_BUS_ADDRESS); the
program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (program_environment() sets it).
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time

ACCOUNT = "12345"
PASSWORD = "demo-password"
DEMO_EMAIL = "demo@example.org"
SERVICE_PORT = 7001
# The demo account's contacts and their nicknames, as the test service's demo seed gives them.
DEMO_NICKNAMES = ["ben", "clara", "dirk", "eva", "finn", "greta"]
SIGNED_IN_TITLE = "vorlyn (ID: %s)" % ACCOUNT
SIGNED_OUT_TITLE = "vorlyn"


class Timeout(AssertionError):
    pass


def wait_for(probe, timeout, what, interval=0.1):
    """Calls probe until it answers something true and returns that; fails after timeout s."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Timeout("waited %.0f s in vain for %s" % (timeout, what))
        time.sleep(interval)


def run(command, timeout=30, check=True):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=timeout)
    if check and done.returncode != 0:
        raise AssertionError("%s failed (%d): %s" % (" ".join(command), done.returncode,
                                                      done.stderr.strip()))
    return done.stdout.strip()


# X windows, through xdotool ------------------------------------------------------------------

def xdotool(*arguments, check=True):
    return run(["xdotool"] + [str(a) for a in arguments], check=check)


def visible_windows(pid, name=None):
    """The visible windows of a process, optionally only those whose whole title is name (the
    title as the window manager shows it, which xdotool's --name search does not always see)."""
    out = xdotool("search", "--onlyvisible", "--pid", pid, check=False)
    windows = out.split() if out else []
    if name is not None:
        windows = [w for w in windows if window_title(w) == name]
    return windows


def window_title(window):
    return xdotool("getwindowname", window, check=False)


def window_size(window):
    values = dict(line.split("=", 1) for line in
                  xdotool("getwindowgeometry", "--shell", window, check=False).split("\n")
                  if "=" in line)
    return int(values.get("WIDTH", -1)), int(values.get("HEIGHT", -1))


def activate(window):
    xdotool("windowactivate", "--sync", window, check=False)


def click_at(x, y):
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", 1)


def type_text(text):
    xdotool("type", "--delay", 40, text)


def key(name):
    xdotool("key", name)


def start_window_manager():
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_for(lambda: "not found" not in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                            check=False), 20, "the window manager")
    return manager


# The accessibility bus ------------------------------------------------------------------------

def start_accessibility_bus():
    """Starts the accessibility bus on the session bus before any program asks for it: a Qt
    program that finds none at its start never shows up in the registry."""
    run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"])


def _atspi():
    import pyatspi  # noqa: imported late so that the benchmark runs without it
    return pyatspi


def application_of(pid):
    """The program's accessible application object, or None while it has not registered."""
    pyatspi = _atspi()
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        try:
            application = desktop.getChildAtIndex(index)
            if application is not None and application.get_process_id() == pid:
                # Every question goes to the program: nothing is answered from an old cache.
                application.set_cache_mask(0)
                application.clear_cache()
                return application
        except Exception:  # an application that just went away
            continue
    return None


def _walk(node, depth, max_depth, out):
    try:
        out.append(node)
        if depth >= max_depth:
            return
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                _walk(child, depth + 1, max_depth, out)
    except Exception:  # a widget that was deleted while we looked
        pass


def nodes(pid, max_depth=30):
    application = application_of(pid)
    if application is None:
        return []
    out = []
    _walk(application, 0, max_depth, out)
    return out


def role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def is_showing(node):
    pyatspi = _atspi()
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def is_enabled(node):
    pyatspi = _atspi()
    try:
        return node.getState().contains(pyatspi.STATE_ENABLED)
    except Exception:
        return False


def text_of(node):
    """A text field's content (the accessible Text interface), else ""."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def is_focused(node):
    pyatspi = _atspi()
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def centre(node):
    pyatspi = _atspi()
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def window_of(pid, node):
    """The visible X window of the process that shows the accessible node (a dialog, say):
    the one of its size."""
    pyatspi = _atspi()
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for window in visible_windows(pid):
        if window_size(window) == (extents.width, extents.height):
            return window
    return None


def settled_centre(node, timeout=10):
    """The centre of a widget on the screen once its window has stopped moving (the window
    manager places a new window after it is mapped)."""
    previous = []

    def steady():
        previous.append(centre(node))
        return len(previous) >= 3 and previous[-1] == previous[-2] == previous[-3]
    wait_for(steady, timeout, "the window to settle", interval=0.2)
    return previous[-1]


def click_into(node, timeout=10):
    """Clicks a widget and waits until it has the keyboard focus."""
    click_at(*settled_centre(node))
    wait_for(lambda: is_focused(node), timeout, "the focus in the clicked field")


def find(pid, predicate, max_depth=30):
    return [n for n in nodes(pid, max_depth) if predicate(n)]


def showing(pid, role_name=None, name_text=None, max_depth=30):
    """The showing nodes of a role and/or exact name."""
    return find(pid, lambda n: (role_name is None or role(n) == role_name)
                and (name_text is None or name(n) == name_text) and is_showing(n), max_depth)


def dump(pid, max_depth=30):
    """The accessible tree as text, for failure messages."""
    application = application_of(pid)
    if application is None:
        return "(the program is not on the accessibility bus)"
    lines = []

    def walk(node, depth):
        lines.append("%s%s %r%s" % ("  " * depth, role(node), name(node),
                                    "" if is_showing(node) else " (hidden)"))
        if depth < max_depth:
            try:
                for index in range(node.childCount):
                    child = node.getChildAtIndex(index)
                    if child is not None:
                        walk(child, depth + 1)
            except Exception:
                pass
    walk(application, 0)
    return "\n".join(lines[:400])


def visible_nicknames(pid, nicknames):
    """Those of nicknames that a showing item of the program carries as its name."""
    wanted = set(nicknames)
    found = set()
    for node in nodes(pid):
        text = name(node)
        if text in wanted and is_showing(node) and role(node) not in ("text", "password text"):
            found.add(text)
    return found


# The program and its profile -----------------------------------------------------------------

class Profile:
    """A fresh set of XDG folders for one run of the program."""

    def __init__(self, parent=None):
        self.root = tempfile.mkdtemp(prefix="vorlyn-profile.", dir=parent)
        for sub in ("home", "config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.root, sub), mode=0o700)

    def environment(self, base=None):
        env = dict(os.environ if base is None else base)
        env.update({
            "HOME": os.path.join(self.root, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
            "XDG_DATA_HOME": os.path.join(self.root, "data"),
            "XDG_CACHE_HOME": os.path.join(self.root, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
        })
        return env

    def make_demo(self, source_dir):
        """The saved demo login with automatic login (scripts/make-demo-profile.py)."""
        run(["python3", os.path.join(source_dir, "scripts", "make-demo-profile.py"),
             os.path.join(self.root, "data")])

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def program_environment(profile, accessibility=True):
    env = profile.environment()
    env["QT_QPA_PLATFORM"] = "xcb"
    if accessibility:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    else:
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    if os.getuid() == 0:
        # The web views' sandbox cannot run as root.
        env["QTWEBENGINE_CHROMIUM_FLAGS"] = (env.get("QTWEBENGINE_CHROMIUM_FLAGS", "")
                                             + " --no-sandbox").strip()
    return env


def stop(process, timeout=10):
    if process is None or process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def port_in_use(port):
    import socket
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


class Service:
    """vtestserviced on 127.0.0.1, its output kept in a file."""

    def __init__(self, program, arguments, log_path, port=SERVICE_PORT):
        if port_in_use(port):
            raise AssertionError("port %d on 127.0.0.1 is in use; the demo service needs it"
                                 % port)
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.process = subprocess.Popen([program] + arguments + ["--login-port", str(port)],
                                        stdin=subprocess.PIPE, stdout=self.log,
                                        stderr=subprocess.STDOUT, text=True)
        try:
            wait_for(lambda: self.output().find("login server 127.0.0.1:%d" % port) >= 0
                     or self.process.poll() is not None, 30, "the test service")
            if self.process.poll() is not None:
                raise AssertionError("the test service did not start:\n" + self.output())
        except BaseException:
            self.stop()
            raise

    def output(self):
        with open(self.log_path) as f:
            return f.read()

    def stop(self):
        stop(self.process)
        self.log.close()
