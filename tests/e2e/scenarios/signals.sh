# The session's requests to end: SIGTERM (logging out), SIGHUP and SIGINT
# end the editor as "&Salir" does, with no question (a drawing unsaved, a
# dialog open), with exit status 0 and without its settings folder; a
# hang-up it was started to ignore (nohup) leaves it running.

EDITOR_ENDS=1

scenario()
{
    note "SIGTERM with a drawing never saved"
    cell_click 3 3 1
    art_new .
    art_set 3 3 k
    expect_screen "the dot"
    end_by TERM

    note "SIGHUP while the dialog of \"&Abrir\" is open"
    start_editor "$EDITOR"
    menu a
    wait_window "Abrir" >/dev/null
    end_by HUP

    note "SIGINT, as Ctrl+C in a terminal sends it"
    start_editor "$EDITOR"
    end_by INT

    note "started to ignore SIGHUP, as nohup starts it: a hang-up leaves it running"
    EDITOR_SIGNALS=(--default-signal=INT,TERM --ignore-signal=HUP)
    start_editor "$EDITOR"
    kill -s HUP "$APP_PID"
    # Had the hang-up ended it, this dot would never show.
    cell_click 5 5 1
    art_new .
    art_set 5 5 k
    expect_screen "a dot drawn after the hang-up"
    editor_alive || fail "the editor ended on a hang-up it was started to ignore"
    end_by TERM
}
