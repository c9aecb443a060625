# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/setup, run and test. Qt needs a UTF-8 locale, and without one (a bare root, a
# cron job, ssh without LANG) every Qt program and tool the scripts start prints a four-line
# warning and switches by itself. Where the environment gives no UTF-8 character set, the
# characters become C.UTF-8's; the language of the messages and of the programs stays what the
# environment chose (LC_ALL's value moves to LANG, where LC_CTYPE no longer hides under it).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  if [ -n "${LC_ALL:-}" ]; then
    export LANG="$LC_ALL"
    unset LC_ALL
  fi
  export LC_CTYPE=C.UTF-8
fi
