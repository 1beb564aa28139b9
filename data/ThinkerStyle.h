#pragma once

// The look of the busy indicator: the mascot's wheel, the clock, or the bank-wait pop-up that the data
// manager shows instead of the busy layer.
enum ThinkerStyle : int {
    TS_Wheel = 0,
    TS_Clock = 1,
    TS_BankPopUp = 2,
};
