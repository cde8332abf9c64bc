#!/usr/bin/env bash
# The Windows program end to end, as a person uses it: under an X server of
# its own (Xvfb) and Wine, with a local address service on 127.0.0.1:80 and
# a recording xdg-open first on PATH. Two scenarios:
#
# window (the default): the window appears with its caption and size and
# the service's address, "Copy ip" and "Bank" put their texts on the X
# clipboard byte for byte, "Usb 1.9.7" hands its link to the browser, a
# double click on the title opens the shop's site once, the service is
# asked once, the first start registers to be started again after an
# installer closed it, a second start brings the first window forward and
# ends and registers nothing, and Alt+F4 ends the program.
#
# late-service: the program started before its service answers, as at a
# log-on before the network is up. With no service at start and one 4 s
# later, and with a service that answers 404 at start and then the address,
# the address comes into the box within 10 s and the service is asked no
# more; text typed into the box before the service came stays there and
# nothing is asked.
#
#   run-e2e.sh --program EXE --service EXE --desktop-holder EXE --profile FILE
#              --prefix DIR --recorder DIR [--scenario window|late-service]
#              [--screenshot PNG]
#
# Needs Xvfb, xdotool, xclip, wine64, unshare and ip and, for --screenshot,
# ImageMagick's import. Runs as root: the service listens on port 80, where
# the program's profile sends it, of a loopback of the run's own.
set -euo pipefail

# The run goes on in a network namespace of its own, with only its
# loopback: its service takes port 80 there without meeting another
# test's, and the programs of other tests, which ask port 80 of loopback
# too, neither reach it nor count among its requests, so those tests may
# run beside this one. There it has an X server of its own as well, which
# ends with it (the tests' own-x-server.sh).
if [ -z "${SHOP_HELPER_E2E_OWN_LOOPBACK:-}" ]; then
    for tool in unshare ip; do
        command -v "$tool" >/dev/null ||
            { echo "${0##*/}: missing $tool (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    SHOP_HELPER_E2E_OWN_LOOPBACK=1 exec unshare --net -- \
        bash "$(dirname "$0")/../../support/own-x-server.sh" bash "$0" "$@"
fi
ip link set lo up
# The prefix is made with no display; the programs use this one.
x_display=${DISPLAY:?no X server: own-x-server.sh gives the run one}
unset DISPLAY

screenshot=
scenario=window
while [ $# -gt 0 ]; do
    case $1 in
    --scenario) scenario=$2 ;;
    --program) program=$2 ;;
    --service) service=$2 ;;
    --desktop-holder) desktop_holder=$2 ;;
    --profile) profile=$2 ;;
    --prefix) prefix=$2 ;;
    --recorder) recorder=$2 ;;
    --screenshot) screenshot=$2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2
done

. "$(dirname "$0")/../wine-env.sh"
require_tools xdotool xclip xwininfo
[ -z "$screenshot" ] || require_tools import
wine_use_prefix "$prefix"
case $scenario in
window | late-service) ;;
*) echo "unknown scenario $scenario" >&2; exit 2 ;;
esac

work=$(mktemp -d)
cleanup() {
    # Every Wine process of this prefix (the program, the service, Wine's
    # own), before the X server they speak to ends.
    wine_end
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds.
# SECONDS are this machine's; SHOP_HELPER_TIME_LIMIT_SCALE (the tests'
# CMake set-up gives it) stretches them where everything is slower, as
# under emulation.
until_true() {
    local deadline=$((SECONDS + $1 * ${SHOP_HELPER_TIME_LIMIT_SCALE:-1}))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

profile_value() {
    sed -n "s/^$1[[:space:]]*=[[:space:]]*//p" "$profile" | sed 's/[[:space:]]*$//'
}

# The prefix, made once, for an X server with no window manager.
wine_lock
if [ ! -f "$prefix/.e2e-ready" ]; then
    wine_make_prefix || true # made already, by a run that stopped half-way
    wine_use_xvfb_display
    # The two presses of a double click, 60 ms apart as xdotool sends
    # them, reached the program more than Windows' 500 ms apart under
    # emulation on a busy machine: the user's double-click time (a setting
    # of Windows' mouse options) grows with the other limits there.
    wine_set_at_rest 'Control Panel\\Mouse' DoubleClickSpeed \
        "\"DoubleClickSpeed\"=\"$((500 * ${SHOP_HELPER_TIME_LIMIT_SCALE:-1}))\""
    # The prefix's first session does its first-run work (Wine's services
    # and devices set themselves up): here, once, with no display, rather
    # than in the first timed start below, where under emulation on a busy
    # machine it kept Wine's desktop process from coming in time for the
    # program's window.
    env -u DISPLAY "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
    wine_wait
    touch "$prefix/.e2e-ready"
fi
wine_unlock
# A wineserver left from another run would still speak to that run's X
# server.
wine_end

export DISPLAY=$x_display
wine_keep_server || fail "a wineserver of $prefix still runs"
# The session (Wine's services) up before anything is timed: its start, a minute under emulation on a busy machine, would
# otherwise fall into the wait for the address service.
"$wine" wineboot </dev/null >/dev/null 2>&1 || true
# Wine's desktop process too, held for the whole run as a user's shell
# holds a PC's desktop: Wine starts it for the first program that needs
# it, gives it 10 s, and ends it once the last program has ended. Under
# emulation on a busy machine it took longer than that, again at each
# start, and the program, left without a desktop, could make no window.
"$wine" "$desktop_holder" </dev/null >"$work/desktop-holder.log" 2>&1 &
desktop_ready() { grep -q 'desktop ready' "$work/desktop-holder.log"; }
until_true 120 desktop_ready ||
    fail "Wine's desktop process did not take the desktop: $(cat "$work/desktop-holder.log")"

# The address service, on the port the profile's bare host name implies:
# start_service [FIRST-STATUS] starts it and returns once it listens;
# stop_service ends it. Its log has a line for each request.
address=198.51.100.42
service_pid=
service_up() { (exec 3<>/dev/tcp/127.0.0.1/80) 2>/dev/null; }
service_down() { ! service_up; }
# The service answers by its script, in order from its first request.
start_service() {
    "$wine" "$service" 80 "{\"ip\":\"$address\"}" "$@" >"$work/service.log" 2>&1 &
    service_pid=$!
    until_true 30 service_up || fail "the address service did not listen: $(cat "$work/service.log")"
}
stop_service() {
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
    until_true 10 service_down || fail "the address service still listens"
}
# The requests the service has had since start_service.
requests() {
    local all
    all=$(grep -c '^request' "$work/service.log" 2>/dev/null || true)
    echo "${all:-0}"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# sleep_until MS: until the clock of now_ms reads MS.
sleep_until() {
    local left=$(($1 - $(now_ms)))
    [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
}

caption="$(profile_value OwnerName) - $(profile_value HotlineNumber)"
find_window() {
    window=$(xdotool search --onlyvisible --name "^${caption//./\\.}\$" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# What became of a program whose window did not come: whether it still
# runs, what it wrote, and the windows that are shown.
what_became_of_it() {
    local id
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "; the program still runs"
    else
        wait "$program_pid" 2>/dev/null
        echo "; the program ended with status $?"
    fi
    echo "its output:"
    sed 's/^/  /' "$work/program.log"
    echo "the X server's windows:"
    xwininfo -root -children 2>&1 | sed 's/^/  /'
    echo "Wine's processes:"
    ps -eo pid,etime,pcpu,args | grep -iE '[.]exe|wine' | sed 's/^/  /'
    echo "the service's log:"
    sed 's/^/  /' "$work/service.log" 2>/dev/null
}

shown_or_ended() { find_window || ! kill -0 "$program_pid" 2>/dev/null; }

# start_program: the program, with a recording xdg-open first on PATH, and
# its window once shown: $program_pid, $started_ms, $shown_ms, $window and
# its geometry ($X, $Y, $border, $caption_height).
#
# Wine 8 keeps no restart registration (GetApplicationRestartSettings
# answers E_NOTIMPL), but reports the call on its "process" debug channel:
# the program's output shows whether, and how, it registered.
export SHOP_HELPER_LINK_LOG=$work/links.log
restart_calls() { grep -o 'fixme:process:RegisterApplicationRestart.*' "$1" | tr -d '\r' || true; }
start_program() {
    : >"$SHOP_HELPER_LINK_LOG"
    # What an earlier start copied stays on the clipboard after it ended
    # (Wine's desktop process holds it): a marker in its place, so that a
    # read before the new program's copy has come cannot pass for it.
    printf 'before start %s' "$(now_ms)" | xclip -selection clipboard -i >/dev/null 2>&1 ||
        fail "xclip could not put a marker on the clipboard"
    started_ms=$(now_ms)
    # Wine's errors about windows too, to show with a window that did not
    # come.
    PATH="$recorder:$PATH" WINEDEBUG=-all,err+win,fixme+process "$wine" "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    if ! until_true 60 shown_or_ended || ! find_window; then
        fail "no window captioned '$caption' appeared$(what_became_of_it)"
    fi
    shown_ms=$(now_ms)
    echo "window $window captioned '$caption' shown after $((shown_ms - started_ms)) ms"

    # Its size: the client area of the design, 323 x 355 at 96 DPI, inside
    # the frame Wine draws; the sides and the bottom share one border width.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    border=$(((WIDTH - 323) / 2))
    caption_height=$((HEIGHT - 355 - border))
    echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}: border $border, caption $caption_height"
    [ "$border" -ge 0 ] && [ "$border" -le 8 ] && [ $((WIDTH - 323)) -eq $((2 * border)) ] ||
        fail "window ${WIDTH}x${HEIGHT} has no 323 pixels wide client area"
    [ "$caption_height" -ge 15 ] && [ "$caption_height" -le 40 ] ||
        fail "window ${WIDTH}x${HEIGHT} has no 355 pixels high client area under a caption"
}

# Alt+F4 ends the program.
close_program() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    ended() { ! kill -0 "$program_pid" 2>/dev/null; }
    until_true 10 ended || fail "the program still runs after Alt+F4"
    wait "$program_pid" || fail "the program ended with code $?"
    gone() { ! xdotool search --name "^${caption//./\\.}\$" >/dev/null 2>&1; }
    until_true 5 gone || fail "the window is still there"
}

# click X Y: a left click at a point of the client area.
click() {
    xdotool mousemove --sync $((X + border + $1)) $((Y + caption_height + $2)) click 1
}
# xclip waits for the owner's answer with no limit of its own, and one
# request went unanswered for minutes once under a heavy load: each read is
# bounded, so that the limit of the loop around it holds.
clipboard_is() {
    timeout 2 xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null &&
        cmp -s "$work/clipboard" "$1"
}
# box_holds FILE: "Copy ip" (in the address row, from x 243 to 316, y 48
# to 74) puts the address box's text on the clipboard, and that is FILE's.
# Clicked again and again at one point: xdotool's --sync waits for a move,
# and a pointer already there does not move (it gave up after 15 s).
box_holds() {
    xdotool mousemove $((X + border + 279)) $((Y + caption_height + 61)) click 1
    clipboard_is "$1"
}
printf '%s' "$address" >"$work/expected-address"

window_scenario() {
    start_service
    start_program

    # Registered once, to be started again with no arguments after an
    # installer closed it, and not after a crash (RESTART_NO_CRASH 1), a
    # hang (RESTART_NO_HANG 2) or a restart of Windows (RESTART_NO_REBOOT 8).
    [ "$(restart_calls "$work/program.log")" = 'fixme:process:RegisterApplicationRestart ((null),11)' ] ||
        fail "the program's restart registration: '$(restart_calls "$work/program.log")'"

    # "Copy ip" copies what the service answered, which the address box
    # shows.
    until_true 10 box_holds "$work/expected-address" ||
        fail "Copy ip put '$(cat "$work/clipboard")' on the clipboard, not '$address'"

    # "Bank" (in the button row, from x 164 to 237, y 91 to 121) writes the
    # payment details and copies them. The program puts each line with a CR
    # LF on the Windows clipboard (the in-process tests read that); Wine
    # offers the text to X programs with Unix line ends, so xclip reads an
    # LF.
    printf '%s\n' \
        '* Tài Khoản Ngân Hàng Việt Nam *' \
        "CTK: $(profile_value AccountHolder)" \
        "• Vietcombank: $(profile_value VietcombankAccount)" \
        "• MB Bank: $(profile_value MbBankAccount)" \
        "• Momo Pay: $(profile_value MomoPayNumber)" \
        "Hotline: $(profile_value HotlineNumber)" >"$work/expected-payment"
    click 200 106
    until_true 10 clipboard_is "$work/expected-payment" ||
        fail "Bank put these bytes on the clipboard: $(od -c "$work/clipboard" | head -n 20)"

    if [ -n "$screenshot" ]; then
        sleep 0.3 # the last line's paint
        import -window "$window" "$screenshot"
        echo "screenshot in $screenshot"
    fi

    # "Usb 1.9.7" (in the button row, from x 85 to 158) opens its link.
    local link site
    link=$(profile_value UsbFileLink)
    click 121 106
    links_are() { [ "$(cat "$SHOP_HELPER_LINK_LOG")" = "$1" ]; }
    until_true 10 links_are "$link" ||
        fail "the browser was given '$(cat "$SHOP_HELPER_LINK_LOG")', not '$link'"

    # A double click on the title (y 5 to 30) opens the shop's site once:
    # the second press of the pair opens nothing more.
    site=$(profile_value ShopSiteLink)
    xdotool mousemove --sync $((X + border + 160)) $((Y + caption_height + 17)) \
        click --repeat 2 --delay 60 1
    until_true 10 links_are "$link
$site" || fail "after a double click on the title the browser was given '$(cat "$SHOP_HELPER_LINK_LOG")'"
    sleep 1
    links_are "$link
$site" || fail "a double click on the title opened '$(cat "$SHOP_HELPER_LINK_LOG")'"

    # The start found the address: the service is asked once, also past the
    # moment (2 s after the start) when a start that found none asks again.
    sleep_until $((shown_ms + 4000))
    [ "$(requests)" = 1 ] || fail "the service was asked $(requests) times by one start"

    # A second start brings the first window forward and ends, with no
    # window and no lookup of its own.
    PATH="$recorder:$PATH" WINEDEBUG=-all,fixme+process "$wine" "$program" >"$work/second.log" 2>&1 &
    second_pid=$!
    second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
    until_true 15 second_ended || fail "a second start of the program still runs"
    wait "$second_pid" || fail "a second start ended with exit code $?"
    # It registers nothing: should an installer's restart of the program
    # meet a window that is open again by then, it only asks that one
    # forward.
    [ -z "$(restart_calls "$work/second.log")" ] || fail "a second start registered a restart"
    windows=$(xdotool search --onlyvisible --name "^${caption//./\\.}\$" 2>/dev/null | wc -l)
    [ "$windows" = 1 ] || fail "$windows windows captioned '$caption' after a second start"
    [ "$(requests)" = 1 ] || fail "the service was asked $(requests) times after a second start"

    close_program
    echo "the program passed end to end"
}

# address_comes WHEN LIMIT_MS: the address is in the box within LIMIT_MS of
# WHEN (a now_ms reading).
address_comes() {
    local limit=$(($1 + $2))
    until box_holds "$work/expected-address"; do
        [ "$(now_ms)" -lt "$limit" ] ||
            fail "no address in the box $2 ms after the service came: '$(cat "$work/clipboard")'"
        sleep 0.2
    done
    echo "the address in the box $(($(now_ms) - $1)) ms after the service came"
}

late_service_scenario() {
    # No service at start, one 4 s later: the start and the ask 2 s later
    # are refused, the ask 4 s after that finds the service. Then nothing
    # more: the next ask would have come 8 s later.
    start_program
    sleep_until $((started_ms + 4000))
    start_service
    local came
    came=$(now_ms)
    address_comes "$came" 10000
    [ "$(requests)" = 1 ] || fail "the late service was asked $(requests) times"
    sleep 10
    [ "$(requests)" = 1 ] || fail "the late service was asked $(requests) times, after the address came"
    close_program
    stop_service

    # A 404 at start, then the address: asked at start and 2 s later, and
    # not 4 s after that. The asks after the start count from the window's
    # showing, when the lookup at start has ended (a start takes seconds
    # under emulation).
    start_service 404
    start_program
    address_comes "$shown_ms" 10000
    [ "$(requests)" = 2 ] || fail "the service that was not ready was asked $(requests) times"
    sleep 6
    [ "$(requests)" = 2 ] ||
        fail "the service that was not ready was asked $(requests) times, after the address came"
    close_program
    stop_service

    # Text typed into the empty box before the service came stays, and the
    # service is not asked: it would have been 6 s after the window showed.
    start_program
    local typed=typed-by-hand
    printf '%s' "$typed" >"$work/expected-typed"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    click 130 61
    xdotool type --delay 20 "$typed"
    until_true 10 box_holds "$work/expected-typed" ||
        fail "the box took '$(cat "$work/clipboard")', not the typed '$typed'"
    sleep_until $((shown_ms + 4000))
    start_service
    sleep_until $((shown_ms + 9000))
    box_holds "$work/expected-typed" || fail "the typed text became '$(cat "$work/clipboard")'"
    [ "$(requests)" = 0 ] || fail "the service was asked $(requests) times after the person typed"
    close_program
    stop_service
    echo "the program passed end to end with a late service"
}

case $scenario in
window) window_scenario ;;
late-service) late_service_scenario ;;
esac
