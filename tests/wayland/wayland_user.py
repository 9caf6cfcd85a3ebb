#!/usr/bin/env python3
"""The user's edits over AT-SPI, where the compositor offers the tests no keyboard.

  wayland_user.py insert TEXT        inserts TEXT at the caret of the focused editable text
  wayland_user.py select START END   selects START to END there"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib


def focused_editable_text():
    def search(accessible, depth):
        states = accessible.get_state_set()
        if (states.contains(Atspi.StateType.FOCUSED) and states.contains(Atspi.StateType.EDITABLE)
                and accessible.get_text_iface() is not None):
            return accessible
        if depth == 0:
            return None
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            found = child is not None and search(child, depth - 1)
            if found:
                return found
        return None

    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        found = application is not None and search(application, 32)
        if found:
            return found
    sys.exit("no focused editable text")


def main():
    # GTK 4.8 makes a selection asked with AddSelection but never answers: wait 2 s at most.
    Atspi.set_timeout(2000, 2000)
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "insert":
        text = focused_editable_text()
        caret = Atspi.Text.get_caret_offset(text)
        inserted = arguments[0]
        Atspi.EditableText.insert_text(text, caret, inserted, len(inserted.encode("utf-8")))
    elif command == "select":
        text = focused_editable_text()
        start, end = int(arguments[0]), int(arguments[1])
        if Atspi.Text.get_n_selections(text) > 0:
            Atspi.Text.set_selection(text, 0, start, end)
        else:
            try:
                Atspi.Text.add_selection(text, start, end)
            except GLib.Error:
                pass
    else:
        sys.exit("unknown command " + command)


main()
