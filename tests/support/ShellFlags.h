#pragma once

namespace testkit {

// Lowers the scene manager's picker, overlay and transition flags: a widget test starts and ends with
// none of them up. Out of line, so a test that never names the scene manager does not include it.
void lowerShellFlags();

}  // namespace testkit
