#!/usr/bin/python3
"""E.164 forms of telephone numbers, as Debian's python3-phonenumbers sees them.

Reads lines "<region><TAB><number>" from standard input and writes one line per input: the
number's E.164 form, or an empty line when the library cannot parse it. The phone-number
parser's test compares its normalised numbers with these answers.
"""
import sys

import phonenumbers

for line in sys.stdin:
    line = line.rstrip("\n")
    if not line:
        continue
    region, _, number = line.partition("\t")
    try:
        parsed = phonenumbers.parse(number, region)
        print(phonenumbers.format_number(parsed, phonenumbers.PhoneNumberFormat.E164))
    except phonenumbers.NumberParseException:
        print("")
    sys.stdout.flush()
