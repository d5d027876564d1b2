// Davo::JsonRpc::ERROR_CODE: the error codes of the automation channel's replies, as the server sends them and the client reads them.
#pragma once

namespace Davo::JsonRpc {

// The standard JSON-RPC 2.0 codes and the one the server adds for a method that failed.
enum ERROR_CODE : int {
    ERROR_PARSE = -32700,            // not JSON
    ERROR_INVALID_REQUEST = -32600,  // not one request object (a batch array too), or a line too long
    ERROR_METHOD_NOT_FOUND = -32601, // a name not in the table
    ERROR_INVALID_PARAMS = -32602,   // params not an array, a wrong count, kind or range
    ERROR_INTERNAL = -32603,         // a reply that is not one, or an error without a code
    ERROR_METHOD_FAILED = -32000,    // status -1, or the method threw
};

} // namespace Davo::JsonRpc
