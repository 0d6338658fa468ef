#!/usr/bin/python3
"""Start-up of the program, measured from outside: on one virtual X server with a window
manager, from exec to the first mapped window (the login view) and to the window title with
the user id (the contact list after --autologin; also given without the login view's 3 s
countdown), with the resident memory (VmRSS) at both moments and 3 s after each. Every run
has a fresh profile; the figure is the median of the runs. The demo account is measured with
its 6 contacts and with 2,000 more (vtestserviced --contacts).

Beside it, for comparison, an XMPP client (Debian package psi) started the same way and
signed in to a private prosody server on 127.0.0.1 with a roster of the same size; its
"signed in" moment is the moment prosody logs the client's initial presence, which the client
sends once it has the roster.

A last part checks the way to the first window without a usable keyring: a session bus
without any Secret Service, and one whose keyring is locked (nobody can unlock it).

    bench_startup.py --bin <folder with vorlyn and vtestserviced> --source <source tree>
                     [--runs N] [--contacts 0,2000] [--no-psi] [--no-keyring-check]

Everything, the home folder included, lives in a temporary folder: nothing is written into
the real home.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
import vorlynui as ui  # noqa: E402

POLL = 0.02
AFTER = 3.0
COUNTDOWN = 3.0
XMPP_PORT = 5222
XMPP_DOMAIN = "localhost"


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def rss_tree_kib(pid):
    """VmRSS of the process and of its children (helper processes such as a web engine's)."""
    total = rss_kib(pid) or 0
    try:
        children = open("/proc/%d/task/%d/children" % (pid, pid)).read().split()
    except OSError:
        children = []
    for child in children:
        total += rss_tree_kib(int(child))
    return total


def maps_contain(pid, text):
    try:
        with open("/proc/%d/maps" % pid) as maps:
            return text in maps.read()
    except OSError:
        return False


class Measurement:
    def __init__(self):
        self.first_window = None
        self.signed_in = None
        self.rss_first = None
        self.rss_first_later = None
        self.rss_signed_in = None
        self.rss_signed_in_later = None
        self.web_engine_at_first_window = None
        self.web_engine_library_at_first_window = None
        self.server_login = None


def web_engine_process(pid):
    """Whether a web engine helper process runs under the process."""
    try:
        children = open("/proc/%d/task/%d/children" % (pid, pid)).read().split()
    except OSError:
        return False
    for child in children:
        try:
            if "WebEngine" in open("/proc/%s/comm" % child).read():
                return True
        except OSError:
            pass
        if web_engine_process(int(child)):
            return True
    return False


def measure(command, env, signed_in_probe, timeout=120, give_up=lambda elapsed: False):
    """Starts command and follows it; signed_in_probe(pid, windows) answers True once the
    program is signed in; give_up(elapsed seconds) ends the wait for that early."""
    m = Measurement()
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    pid = process.pid
    try:
        while time.monotonic() - started < timeout and process.poll() is None:
            now = time.monotonic() - started
            windows = ui.visible_windows(pid)
            if m.first_window is None and windows:
                m.first_window = time.monotonic() - started
                m.rss_first = rss_kib(pid)
                m.web_engine_library_at_first_window = maps_contain(pid, "libQt6WebEngineCore")
                m.web_engine_at_first_window = web_engine_process(pid)
            if m.signed_in is None and signed_in_probe(pid, windows):
                m.signed_in = time.monotonic() - started
                m.rss_signed_in = rss_kib(pid)
            if m.first_window is not None and m.rss_first_later is None \
                    and now >= m.first_window + AFTER:
                m.rss_first_later = rss_kib(pid)
            if m.signed_in is not None and m.rss_signed_in_later is None \
                    and now >= m.signed_in + AFTER:
                m.rss_signed_in_later = rss_kib(pid)
            if m.rss_first_later is not None and m.rss_signed_in_later is not None:
                break
            if m.signed_in is None and m.rss_first_later is not None and give_up(now):
                break
            time.sleep(POLL)
    finally:
        ui.stop(process)
    return m


# The session ----------------------------------------------------------------------------------

class Session:
    """One X server with a window manager for the whole benchmark; session buses on demand."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            display += chunk
        os.close(read_end)
        os.environ["DISPLAY"] = ":" + display.decode().strip()
        self.window_manager = ui.start_window_manager()

    def bus(self, name, with_services=True):
        """Starts a session bus and answers its address."""
        folder = os.path.join(self.work, "bus-" + name)
        os.makedirs(folder)
        config = os.path.join(folder, "bus.conf")
        with open(config, "w") as out:
            out.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration'
                      ' 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/'
                      'busconfig.dtd">\n<busconfig><type>session</type>'
                      '<listen>unix:dir=%s</listen>%s'
                      '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
                      '<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>\n'
                      % (folder, "<standard_session_servicedirs/>" if with_services else ""))
        daemon = subprocess.Popen(["dbus-daemon", "--config-file=" + config, "--nofork",
                                   "--print-address=1"], stdout=subprocess.PIPE, text=True,
                                  stderr=subprocess.DEVNULL)
        self.processes.append(daemon)
        return daemon.stdout.readline().strip()

    def close(self):
        for process in reversed(self.processes):
            ui.stop(process)
        ui.stop(self.window_manager)
        ui.stop(self.xvfb)


def unlocked_keyring(session, address):
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address,
               XDG_DATA_HOME=os.path.join(session.work, "keyring-" + str(len(session.processes))))
    subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets", "--daemonize"],
                   input=os.urandom(12).hex(), text=True, env=env, stdout=subprocess.DEVNULL,
                   check=True)


# The program --------------------------------------------------------------------------------

# The test service's line for a completed login of the demo account.
SERVER_LOGIN = "user %s online" % ui.ACCOUNT


def vorlyn_runs(options, session, address, contacts, runs):
    service = ui.Service(os.path.join(options.bin, "vtestserviced"),
                         ["--demo", "--contacts", str(contacts)],
                         os.path.join(session.work, "service-%d.log" % contacts))
    results = []
    try:
        for _ in range(runs):
            profile = ui.Profile(session.work)
            profile.make_demo(options.source)
            env = ui.program_environment(profile, accessibility=False)
            env["DBUS_SESSION_BUS_ADDRESS"] = address

            logins = service.output().count(SERVER_LOGIN)
            started = [time.monotonic(), None]

            def signed_in(pid, windows):
                if started[1] is None and service.output().count(SERVER_LOGIN) > logins:
                    started[1] = time.monotonic() - started[0]
                return any(ui.window_title(w) == ui.SIGNED_IN_TITLE for w in windows)
            started[0] = time.monotonic()
            # Without the signed-in title 20 s after the service saw the login, it never comes.
            m = measure([os.path.join(options.bin, "vorlyn"), "--loginserver", "127.0.0.1",
                         "--autologin"], env, signed_in,
                        give_up=lambda elapsed: started[1] is not None
                        and elapsed > started[1] + 20)
            m.server_login = started[1]
            results.append(m)
            profile.remove()
    finally:
        service.stop()
    return results


def first_window_only(options, session, address, label):
    profile = ui.Profile(session.work)
    profile.make_demo(options.source)
    env = ui.program_environment(profile, accessibility=False)
    if address is None:
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    else:
        env["DBUS_SESSION_BUS_ADDRESS"] = address
    m = measure([os.path.join(options.bin, "vorlyn"), "--loginserver", "127.0.0.1"], env,
                lambda pid, windows: False, timeout=60, give_up=lambda elapsed: True)
    profile.remove()
    return label, m.first_window


# The XMPP client beside it -------------------------------------------------------------------

class Prosody:
    def __init__(self, work, contacts):
        self.folder = os.path.join(work, "prosody-%d" % contacts)
        data = os.path.join(self.folder, "data")
        host = XMPP_DOMAIN.replace(".", "%2e")
        for store in ("accounts", "roster"):
            os.makedirs(os.path.join(data, host, store))
        self.jid = "demo@" + XMPP_DOMAIN
        self.password = "demo-password"
        self.write_user(data, host, "demo", contacts)
        config = os.path.join(self.folder, "prosody.cfg.lua")
        with open(config, "w") as out:
            out.write(PROSODY_CONFIG % {"folder": self.folder, "data": data,
                                        "port": XMPP_PORT, "domain": XMPP_DOMAIN})
        if ui.port_in_use(XMPP_PORT):
            raise RuntimeError("port %d on 127.0.0.1 is in use" % XMPP_PORT)
        self.lines = []
        self.lock = threading.Lock()
        # Now and then prosody comes up without opening its port: it is started again then.
        for attempt in range(3):
            self.process = subprocess.Popen(["prosody", "--config", config, "-F"],
                                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                            stderr=subprocess.STDOUT, text=True, bufsize=1)
            threading.Thread(target=self.read, args=(self.process,), daemon=True).start()
            try:
                ui.wait_for(lambda: ui.port_in_use(XMPP_PORT) or self.process.poll() is not None,
                            10, "prosody")
            except ui.Timeout:
                self.stop()
                continue
            if self.process.poll() is None:
                return
            break
        self.stop()
        raise RuntimeError("prosody did not start:\n"
                           + "\n".join(line for _, line in self.lines[-20:]))

    def write_user(self, data, host, user, contacts):
        with open(os.path.join(data, host, "accounts", user + ".dat"), "w") as out:
            out.write('return {\n\t["password"] = "%s";\n};\n' % self.password)
        names = list(ui.DEMO_NICKNAMES) + ["contact%05d" % i for i in range(contacts)]
        with open(os.path.join(data, host, "roster", user + ".dat"), "w") as out:
            out.write("return {\n\t[false] = {\n\t\t[\"version\"] = 1;\n\t};\n")
            for name in names:
                out.write('\t["%s@%s"] = {\n\t\t["subscription"] = "both";\n'
                          '\t\t["name"] = "%s";\n\t\t["groups"] = {};\n\t};\n'
                          % (name, XMPP_DOMAIN, name))
            out.write("};\n")

    def read(self, process):
        for line in process.stdout:
            with self.lock:
                self.lines.append((time.monotonic(), line.rstrip("\n")))

    def moment(self, since, text):
        with self.lock:
            for stamp, line in self.lines:
                if stamp >= since and text in line:
                    return stamp
        return None

    def stop(self):
        ui.stop(self.process)


PROSODY_CONFIG = """
pidfile = "%(folder)s/prosody.pid"
data_path = "%(data)s"
plugin_paths = {}
modules_enabled = { "roster"; "saslauth"; "disco"; "ping"; "presence"; "posix" }
modules_disabled = { "s2s"; "tls" }
c2s_require_encryption = false
allow_unencrypted_plain_auth = true
authentication = "internal_plain"
storage = "internal"
c2s_ports = { %(port)d }
c2s_interfaces = { "127.0.0.1" }
s2s_ports = { }
http_ports = { }
https_ports = { }
log = { { levels = { min = "debug" }, to = "console" } }
VirtualHost "%(domain)s"
"""


def psi_encoded_password(password, key):
    """The form in which the client keeps a password in its account file: each character
    XOR the key's character at the same place (cycling), as four hex digits."""
    out = []
    for index, char in enumerate(password):
        out.append("%04x" % (ord(char) ^ ord(key[index % len(key)])))
    return "".join(out)


def psi_profile(root, prosody):
    folder = os.path.join(root, "config", "psi", "profiles", "default")
    os.makedirs(folder)
    with open(os.path.join(folder, "accounts.xml"), "w") as out:
        out.write(PSI_ACCOUNTS % {
            "jid": prosody.jid, "password": psi_encoded_password(prosody.password, prosody.jid),
            "port": XMPP_PORT})


PSI_ACCOUNTS = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE psi>
<accounts version="1.3" xmlns="http://psi-im.org/options">
 <accounts>
 <a0>
  <enabled type="bool">true</enabled>
  <auto type="bool">true</auto>
  <name type="QString">demo</name>
  <jid type="QString">%(jid)s</jid>
  <password type="QString">%(password)s</password>
  <use-host type="bool">true</use-host>
  <host type="QString">127.0.0.1</host>
  <port type="int">%(port)d</port>
  <ssl type="QString">no</ssl>
  <allow-plain type="QString">always</allow-plain>
  <legacy-ssl-probe type="bool">false</legacy-ssl-probe>
  <keep-password type="bool">true</keep-password>
  <resource type="QString">bench</resource>
 </a0>
 </accounts>
</accounts>
"""


# The client's initial presence, which it sends once it has the roster.
PSI_SIGNED_IN = "Received[c2s]: <presence"


def psi_runs(options, session, address, contacts, runs):
    prosody = Prosody(session.work, contacts)
    results = []
    try:
        for _ in range(runs):
            profile = ui.Profile(session.work)
            psi_profile(profile.root, prosody)
            env = profile.environment()
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            env["QT_QPA_PLATFORM"] = "xcb"
            env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
            started = [time.monotonic()]

            def signed_in(pid, windows):
                return prosody.moment(started[0], PSI_SIGNED_IN) is not None
            started[0] = time.monotonic()
            m = measure(["psi"], env, signed_in, timeout=60)
            # The moment from prosody's log, not the moment the poll noticed it.
            presence = prosody.moment(started[0], PSI_SIGNED_IN)
            if presence is not None:
                m.signed_in = presence - started[0]
            results.append(m)
            profile.remove()
    finally:
        prosody.stop()
    return results


# Report -------------------------------------------------------------------------------------

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def summary(results):
    return {
        "first": median([m.first_window for m in results]),
        "signed": median([m.signed_in for m in results]),
        "rss_first": median([m.rss_first for m in results]),
        "rss_first_later": median([m.rss_first_later for m in results]),
        "rss_signed": median([m.rss_signed_in for m in results]),
        "rss_signed_later": median([m.rss_signed_in_later for m in results]),
        "server": median([m.server_login for m in results]),
        "missing": sum(1 for m in results if m.signed_in is None),
        "web": sum(1 for m in results if m.web_engine_at_first_window),
        "web_library": sum(1 for m in results if m.web_engine_library_at_first_window),
        "runs": len(results),
    }


def seconds(value):
    return "   n/a" if value is None else "%6.2f" % value


def mib(value):
    return "   n/a" if value is None else "%6.1f" % (value / 1024.0)


def ratio(a, b):
    return "  n/a" if a is None or b is None or b == 0 else "%5.2f" % (a / b)


def report(label, s, other=None, countdown=False):
    print("%-26s first window %s s   signed in %s s%s   (%d runs%s)" % (
        label, seconds(s["first"]), seconds(s["signed"]),
        ("   without countdown %s s" % seconds(None if s["signed"] is None
                                                else s["signed"] - COUNTDOWN))
        if countdown else "",
        s["runs"], ", %d never signed in" % s["missing"] if s["missing"] else ""))
    if s.get("server") is not None:
        print("%-26s the service saw the login complete after %s s" % ("", seconds(s["server"])))
    print("%-26s VmRSS MiB: at first window %s, +3 s %s; signed in %s, +3 s %s" % (
        "", mib(s["rss_first"]), mib(s["rss_first_later"]), mib(s["rss_signed"]),
        mib(s["rss_signed_later"])))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--contacts", default="0,2000")
    parser.add_argument("--no-psi", action="store_true")
    parser.add_argument("--no-keyring-check", action="store_true")
    options = parser.parse_args()
    counts = [int(c) for c in options.contacts.split(",")]

    work = tempfile.mkdtemp(prefix="vorlyn-bench.")
    os.makedirs(os.path.join(work, "home"))
    os.environ["HOME"] = os.path.join(work, "home")
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        os.environ[name] = os.path.join(work, "home", name.lower())
    os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
    session = Session(work)
    try:
        address = session.bus("main")
        unlocked_keyring(session, address)
        print("Start-up, median of %d runs, fresh profile each run; display %s"
              % (options.runs, os.environ["DISPLAY"]))
        for contacts in counts:
            total = len(ui.DEMO_NICKNAMES) + contacts
            mine = summary(vorlyn_runs(options, session, address, contacts, options.runs))
            print()
            report("vorlyn, %d contacts" % total, mine, countdown=True)
            print("%-26s at the first window: web engine process in %d of %d runs, its library"
                  " mapped in %d" % ("", mine["web"], mine["runs"], mine["web_library"]))
            if options.no_psi:
                continue
            try:
                theirs = summary(psi_runs(options, session, address, contacts, options.runs))
            except Exception as error:  # the comparison is optional
                print("psi: not measured: %s" % error)
                continue
            report("psi, %d contacts" % total, theirs)
            if mine["signed"] is not None:
                mine_net = dict(mine, signed=mine["signed"] - COUNTDOWN)
            else:
                mine_net = mine
            print("%-26s ratios vorlyn/psi: first window %s, signed in %s (without countdown %s),"
                  " VmRSS at first window %s, signed in +3 s %s" % (
                      "", ratio(mine["first"], theirs["first"]),
                      ratio(mine["signed"], theirs["signed"]),
                      ratio(mine_net["signed"], theirs["signed"]),
                      ratio(mine["rss_first"], theirs["rss_first"]),
                      ratio(mine["rss_signed_later"], theirs["rss_signed_later"])))
        if not options.no_keyring_check:
            print()
            print("First window without a usable keyring (one run each):")
            checks = [first_window_only(options, session, address, "unlocked keyring")]
            checks.append(first_window_only(options, session, session.bus("bare", False),
                                            "session bus, no Secret Service"))
            checks.append(first_window_only(options, session, session.bus("locked"),
                                            "locked keyring (activated)"))
            checks.append(first_window_only(options, session, None, "no session bus"))
            for label, value in checks:
                print("  %-34s %s s" % (label, seconds(value)))
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
