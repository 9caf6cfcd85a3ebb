#!/usr/bin/python3
"""What a screen reader learns of an application over AT-SPI.

  atspi-dump.py tree APP        every accessible object of APP's windows, one a line:
                                depth, role, name and states, separated by tabs
  atspi-dump.py events APP SEC  the state changes APP announces during SEC seconds, one a
                                line: event type, role, name, new value; "listening" first,
                                once it listens (APP may start later)

"tree" exits with 2 when no application named APP is on the accessibility bus.
"""
import sys

import pyatspi
from gi.repository import GLib


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def states_of(accessible):
    states = accessible.getState().getStates()
    return ",".join(sorted(pyatspi.stateToString(state) for state in states))


def dump(accessible, depth):
    print("\t".join([str(depth), accessible.getRoleName(), accessible.name or "",
                     states_of(accessible)]))
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            dump(child, depth + 1)


def watch(app_name, seconds):
    def on_event(event):
        source = event.source
        try:
            if source.getApplication().name != app_name:
                return
            line = [event.type, source.getRoleName(), source.name or "", str(event.detail1)]
        except Exception:  # the object went away meanwhile
            return
        print("\t".join(line), flush=True)

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("tree", "events"):
        print(__doc__, file=sys.stderr)
        return 64
    if sys.argv[1] == "events":
        watch(sys.argv[2], float(sys.argv[3]))
        return 0
    app = find_application(sys.argv[2])
    if app is None:
        return 2
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None:
            dump(window, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
