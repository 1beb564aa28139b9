#pragma once

// Points the shared HTTP client at the service's CA certificate (the asset "cacert.der") when it names
// another file, logging the change. Every request to the service and every picture download calls it
// before sending, so verification never depends on which of them ran first.
void useServiceCertificate();
