// Sending a model by mail: the question before a modified model is sent, the failure message and the
// mail program's argument vector.
#pragma once

#include <string>
#include <vector>

namespace Davo::SendMail {

// The question before a modified model is sent.
inline constexpr const char* kSaveBeforeSending = "Save file before sending?";
inline constexpr const char* kMailProgramFailed = "The mail program could not be started.";

// The mail program with a file attached: the path is one argument, never read by a shell.
std::vector<std::string> SendMailArguments(const std::string& path);

} // namespace Davo::SendMail
