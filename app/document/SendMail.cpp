// Sending a model by mail.
#include "app/document/SendMail.h"

namespace Davo::SendMail {

std::vector<std::string> SendMailArguments(const std::string& path) { return {"xdg-email", "--attach", path}; }

} // namespace Davo::SendMail
