#pragma once

// The kind of a child's bank entry; the bank screen's Deposit and Withdraw buttons carry it as tag.
enum StepTransType : int { STEP_DEPOSIT = 0, STEP_WITHDRAWAL = 1 };
