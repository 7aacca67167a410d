"""What the end-to-end test needs from X that xdotool does not do.

    python3 xclient.py close WINID       click the window's close box: the WM_DELETE_WINDOW
                                         message a window manager sends (xdotool windowclose
                                         destroys the window instead, which no user can do)
    python3 xclient.py clipboard         print the text on the clipboard (UTF-8)
    python3 xclient.py mapstate WINID    print "viewable", "unviewable" or "unmapped"

Exit status 0 on success; 1 when X refused or did not answer in time; 2 on a usage error.
"""

import select
import sys
import time

from Xlib import X, display, error
from Xlib.protocol import event

TIMEOUT_SECONDS = 5


def close_box(dpy, winid):
    window = dpy.create_resource_object("window", winid)
    wm_protocols = dpy.intern_atom("WM_PROTOCOLS")
    wm_delete = dpy.intern_atom("WM_DELETE_WINDOW")
    # A window that does not ask for the message would not get it from a window manager either.
    protocols = window.get_wm_protocols() or []
    if wm_delete not in protocols:
        print(f"window {winid:#x} does not take WM_DELETE_WINDOW", file=sys.stderr)
        return 1
    message = event.ClientMessage(
        window=window, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0])
    )
    window.send_event(message, event_mask=X.NoEventMask)
    dpy.sync()
    return 0


def clipboard(dpy):
    owner_window = dpy.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    selection = dpy.intern_atom("CLIPBOARD")
    utf8 = dpy.intern_atom("UTF8_STRING")
    target_property = dpy.intern_atom("NOTARA_E2E_CLIPBOARD")
    if dpy.get_selection_owner(selection) == X.NONE:
        print("nobody owns the clipboard", file=sys.stderr)
        return 1
    owner_window.convert_selection(selection, utf8, target_property, X.CurrentTime)
    dpy.flush()
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while True:
        while dpy.pending_events():
            ev = dpy.next_event()
            if ev.type != X.SelectionNotify or ev.requestor != owner_window:
                continue
            if ev.property == X.NONE:
                print("the clipboard's owner gave no text", file=sys.stderr)
                return 1
            reply = owner_window.get_full_property(target_property, X.AnyPropertyType)
            data = reply.value if reply else b""
            if isinstance(data, str):
                data = data.encode()
            sys.stdout.write(bytes(data).decode("utf-8", "replace"))
            return 0
        left = deadline - time.monotonic()
        if left <= 0:
            print("the clipboard's owner did not answer", file=sys.stderr)
            return 1
        select.select([dpy.fileno()], [], [], left)


def map_state(dpy, winid):
    window = dpy.create_resource_object("window", winid)
    state = window.get_attributes().map_state
    print({X.IsViewable: "viewable", X.IsUnviewable: "unviewable"}.get(state, "unmapped"))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "close":
        command = lambda dpy: close_box(dpy, int(argv[2], 0))
    elif len(argv) == 3 and argv[1] == "mapstate":
        command = lambda dpy: map_state(dpy, int(argv[2], 0))
    elif len(argv) == 2 and argv[1] == "clipboard":
        command = clipboard
    else:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        dpy = display.Display()
        try:
            return command(dpy)
        finally:
            dpy.close()
    except (error.DisplayError, error.XError, ValueError) as problem:
        print(f"X: {problem}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
