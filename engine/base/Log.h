#pragma once
#include <functional>
#include <string>

namespace engine {

// The one log sink of the process. Every line goes through the registered redactors before it
// reaches the sink, so secrets that slip into a formatted line are masked in one place.
using LogSink = std::function<void(const std::string& line)>;
using LogRedactor = std::function<void(std::string& text)>;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& line);

// Replaces the sink (the default writes to stderr); an empty function restores the default.
void setLogSink(LogSink sink);

// Redactors are applied in registration order; the id removes one again.
int addLogRedactor(LogRedactor redactor);
void removeLogRedactor(int id);

// Applies every redactor to a text that is shown or kept elsewhere (request tags, debug text).
std::string redact(std::string text);

}  // namespace engine
