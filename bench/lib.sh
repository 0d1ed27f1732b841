# Helpers the benchmark scripts source: `. bench/lib.sh`.

# The median of the numbers on standard input, one per line.
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Wall-clock seconds, CPU seconds (user + system) and peak KiB of a command, on one line.
measure() { /usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{print $1, $2 + $3, $4}'; }

# A fresh LibreOffice profile in the ja-JP locale at $1, started once so that the timed runs
# do not pay for setting it up.
lo_profile() {
    mkdir -p "$1/user"
    cat > "$1/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
</oor:items>
XCU
    soffice -env:UserInstallation="file://$1" --headless --terminate_after_init >/dev/null 2>&1 || true
}

# Wall-clock and CPU seconds of LibreOffice's CSV export of the workbook $1 with the filter
# options $2, in a fresh profile; "- -" when LibreOffice is not installed.
lo_csv() {
    if ! command -v soffice >/dev/null; then
        echo "LibreOffice (soffice) is not installed: no baseline" >&2
        echo "- -"
        return
    fi
    local profile out wall cpu
    profile=$(mktemp -d) out=$(mktemp -d)
    lo_profile "$profile"
    read -r wall cpu _ < <(measure soffice -env:UserInstallation="file://$profile" --headless \
        --convert-to "csv:Text - txt - csv (StarCalc):$2" --outdir "$out" "$1")
    rm -rf "$profile" "$out"
    echo "$wall $cpu"
}

# Formats a seconds value for a RESULT line ("-" stays "-").
fmt() { [ "$1" = "-" ] && echo "-" || printf '%.6f' "$1"; }
