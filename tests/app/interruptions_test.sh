#!/usr/bin/env bash
# A save cut short, as a user cuts it, while `stato --csv - --out F` reads an
# endless stream: Ctrl+C, SIGTERM or SIGHUP leave the old file and no
# temporary one; a limit on the size of files (ulimit -f) is a write error
# with its message; after kill -9, which nothing can catch, the next save
# into the folder takes the leftover away, and nothing else: neither a
# user's hidden "*.tmp~" file nor the temporary of a save still running.
#   interruptions_test.sh TARVELO
set -uo pipefail
B="$1"
export LC_ALL=C.UTF-8
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
falliti=0
ko() {
  echo "FALLITO: $*"
  falliti=$((falliti + 1))
}
contenuto() { (cd "$1" && ls -A | sort | tr '\n' ' '); }
# An input that never ends.
flusso() {
  echo 'tbs,UR'
  yes '20,50'
}
# The temporary files in folder $1.
temporanei() { find "$1" -maxdepth 1 -name '.*.tmp~' -printf '%f\n' | sort; }
# Waits (10 s at most) until the save into folder $1 has written 1 MB.
attendi_scrittura() {
  local f
  for _ in $(seq 1 100); do
    for f in "$1"/.uscita.csv.*.tmp~; do
      [ -f "$f" ] && [ "$(stat -c %s "$f")" -gt 1000000 ] && return 0
    done
    sleep 0.1
  done
  return 1
}
# Starts the endless save into folder $1 in the background; sets pid.
avvia() {
  flusso | "$B" stato --csv - --out "$1/uscita.csv" 2>/dev/null &
  pid=$!
}

# With job control a background job receives SIGINT as a foreground one
# would; without it the shell starts it with SIGINT ignored.
set -m
for segnale in TERM INT HUP; do
  D="$T/$segnale"
  mkdir -p "$D"
  echo vecchio >"$D/uscita.csv"
  avvia "$D"
  attendi_scrittura "$D" || ko "$segnale: la scrittura non è cominciata"
  kill -s "$segnale" "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" = $((128 + $(kill -l "$segnale"))) ] || ko "$segnale: uscita $rc"
  [ "$(contenuto "$D")" = "uscita.csv " ] || ko "$segnale: lasciati $(contenuto "$D")"
  [ "$(cat "$D/uscita.csv")" = vecchio ] || ko "$segnale: il vecchio file è cambiato"
done

# A limit on the size of files: exit 1 with the cause, the endless input
# read no further, no temporary file. Both CSV batches.
"$B" --dati "$T/dati" impianto A >/dev/null || ko "preparazione della cartella dei dati"
for batch in stato impianto; do
  D="$T/limite-$batch"
  mkdir -p "$D"
  echo vecchio >"$D/uscita.csv"
  err="$(
    ulimit -f 1024
    if [ "$batch" = stato ]; then
      flusso | timeout 60 "$B" stato --csv - --out "$D/uscita.csv" 2>&1 >/dev/null
    else
      {
        echo tbsEst
        yes 30
      } | timeout 60 "$B" --dati "$T/dati" impianto A --csv - --out "$D/uscita.csv" 2>&1 >/dev/null
    fi
  )"
  rc=$?
  [ "$rc" = 1 ] || ko "$batch, ulimit -f: uscita $rc invece di 1 ($err)"
  [[ "$err" == *"errore di scrittura del file $D/uscita.csv: il file supera la dimensione consentita"* ]] ||
    ko "$batch, ulimit -f: $err"
  [ "$(contenuto "$D")" = "uscita.csv " ] || ko "$batch, ulimit -f: lasciati $(contenuto "$D")"
  [ "$(cat "$D/uscita.csv")" = vecchio ] || ko "$batch, ulimit -f: il vecchio file è cambiato"
done

# kill -9 leaves its temporary file. A save still running keeps its own, and
# a user's hidden file that ends like ours is never touched.
D="$T/kill9"
mkdir -p "$D"
echo bozza >"$D/.thesis draft.tmp~"
touch -d '1 hour ago' "$D/.thesis draft.tmp~"
avvia "$D"
attendi_scrittura "$D" || ko "kill -9: la scrittura non è cominciata"
kill -9 "$pid"
wait "$pid"
avanzo="$(temporanei "$D" | grep -v thesis)"
[ -n "$avanzo" ] || ko "kill -9: nessun file temporaneo lasciato (la prova non prova nulla)"
mkdir -p "$T/altra"
echo vecchio >"$T/altra/uscita.csv"
avvia "$T/altra" # a save that runs while the next one cleans up
attendi_scrittura "$T/altra" || ko "kill -9: la seconda scrittura non è cominciata"
mv "$T/altra"/.uscita.csv.*.tmp~ "$D/" 2>/dev/null # still held open by its writer
in_corso="$(temporanei "$D" | grep -v -F -e thesis -e "$avanzo")"
touch -d '20 minutes ago' "$D/$avanzo" "$D/$in_corso"
printf 'tbs,UR\n20,50\n' | "$B" stato --csv - --out "$D/altro.csv" || ko "kill -9: il salvataggio seguente"
[ -e "$D/$avanzo" ] && ko "kill -9: l'avanzo $avanzo è rimasto"
[ -e "$D/$in_corso" ] || ko "kill -9: tolto il file di un salvataggio in corso"
[ "$(cat "$D/.thesis draft.tmp~")" = bozza ] || ko "kill -9: tolto il file dell'utente"
kill -s TERM "$pid"
wait "$pid"

echo "salvataggi interrotti: $falliti falliti"
exit $((falliti > 0))
