#pragma once
#include <cstdint>

// The range of the date picker, kept as a 32-bit number.
enum DatePickerOpts : int32_t {
    // Two years back to seventeen ahead; an impossible day goes back to the month's last day.
    DATE_PICKER_PAST = 0,
    // This year to nineteen ahead; nothing before today; an impossible day goes on to the next month.
    DATE_PICKER_FUTURE = 1,
    // Two years back to seventeen ahead; an impossible day goes on to the next month.
    DATE_PICKER_ANY = 2,
};
