#!/usr/bin/env bash
# How much the station form still carries: the figures the form's slimming is judged by.
#   tools/medidas-estacao.sh          prints them for the working tree
# Heuristic counts from the sources (no compiler): a member is a statement at the class's own
# brace level; it is a function when a '(' comes before its first '=' or '{'.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

header=src/station/pesagemdesossadetalhe.h
form_files=(src/station/pesagemdesossadetalhe*.cpp "$header")

# Public data members and public functions of TF_PesagemDesossaDetalhe.
class_members() {
  awk '
    /^class TF_PesagemDesossaDetalhe[ :]/ { inside = 1; depth = 0; access = "private"; stmt = ""; next }
    !inside { next }
    {
      line = $0
      sub(/\/\/.*/, "", line)
      if (depth == 1 && line ~ /^[ \t]*(public|private|protected)[ \t]*(slots|Q_SLOTS)?[ \t]*:/) {
        access = line; sub(/^[ \t]*/, "", access); sub(/[ \t:].*/, "", access); next
      }
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (c == "{") { if (depth == 1 && stmt != "") { kind(stmt); stmt = "" } depth++; continue }
        if (c == "}") { depth--; if (depth == 0) { inside = 0; exit } ; if (depth == 1) stmt = ""; continue }
        if (depth == 1) {
          if (c == ";") { if (stmt ~ /[^ \t]/) kind(stmt); stmt = "" } else stmt = stmt c
        }
      }
      if (depth == 1) stmt = stmt " "
    }
    function kind(s,   p, q, b) {
      if (access != "public") return
      if (s ~ /^[ \t]*(Q_OBJECT|friend|using|typedef|enum|struct|class)[ \t]/ || s ~ /^[ \t]*Q_OBJECT[ \t]*$/) return
      p = index(s, "("); q = index(s, "="); b = index(s, "{")
      if (p > 0 && (q == 0 || p < q) && (b == 0 || p < b)) functions++; else data++
    }
    END { printf "%d %d\n", data + 0, functions + 0 }
  ' "$header"
}

read -r data functions < <(class_members)
# A statement built, opened or written out in the form: a Query made there, a dataset of the form
# opened there, or SQL text of its own.
sql_sites=$(cat src/station/pesagemdesossadetalhe*.cpp |
  grep -cE '\b(Query|QSqlQuery) [A-Za-z_]+[({]|\b(Q_[A-Za-z_]+|qry[A-Za-z_]+|consulta)\.(open|exec)\(|"(SELECT|INSERT|UPDATE|DELETE|WITH)\b|R"SQL\(' || true)
sleeps=$(cat src/station/pesagemdesossadetalhe*.cpp | grep -cE 'QThread::(u|m)?sleep|usleep|std::this_thread::sleep' || true)
# A fixed wait in a test: a sleep of any kind, an event loop run for a set time, or a wait for a
# condition that never holds. Not counted: the condition-wait helper of tests/support/espera.cpp,
# whose short pause between two looks at its condition ends the wait no later than the condition
# holds. The clocks of simulated devices (a scale that talks every n ms, a printer that reads a
# little at a time) are no waits of a test; they are counted on a line of their own.
fixed_waits=$({ grep -rEn --include='*.cpp' --include='*.h' --exclude='espera.cpp' \
  'rodarEventos\(|qWait\(|qSleep\(|QThread::(u|m)?sleep|\bsleep\(|sleep_(for|until)\(|usleep\(|nanosleep\(|esperar\(\[[^]]*\] *\{ *return false; *\}' \
  tests || true; } | wc -l)
device_clocks=$({ grep -rEn --include='*.cpp' --include='*.h' '\bRitmo (m_)?[A-Za-z_]+[({]|make_unique<Ritmo>' tests || true; } | wc -l)

printf 'form header lines                %s\n' "$(wc -l < "$header")"
printf 'public data members of the form  %s\n' "$data"
printf 'public functions of the form     %s\n' "$functions"
printf 'lines of the form files (%2d)     %s\n' "${#form_files[@]}" "$(cat "${form_files[@]}" | wc -l)"
printf 'files including the form header  %s\n' "$(grep -rl '"station/pesagemdesossadetalhe.h"' src tests bench tools | wc -l)"
printf 'SQL sites in form files          %s\n' "$sql_sites"
printf 'sleeps in form files             %s\n' "$sleeps"
printf 'fixed waits in tests             %s\n' "$fixed_waits"
printf 'simulated device clocks in tests %s\n' "$device_clocks"
if command -v duplicates >/dev/null; then
  printf 'duplicates over src and tests    %s\n' "$(duplicates src tests 2>/dev/null | grep -c . || true)"
fi
