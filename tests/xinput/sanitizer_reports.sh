# Sourced by the scripts that play network games with several processes of the program. Those
# programs are ended by the script, so their exit status says nothing of a sanitizer's report (and
# ThreadSanitizer only reports and goes on): their output is read instead.
# sanitizer_reports_in LOG...: prints the start of each report found and fails when there is one.
sanitizer_reports_in() {
  local found=0 log pattern="WARNING: ThreadSanitizer|ERROR: AddressSanitizer|runtime error:"
  for log in "$@"; do
    [ -f "$log" ] && grep -qE "$pattern" "$log" || continue
    echo "FAILED: a sanitizer's report in the output of $(basename "$(dirname "$log")"):"
    grep -m1 -A40 -E "$pattern" "$log"
    found=1
  done
  return $found
}
