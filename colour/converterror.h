#pragma once

#include "colour/apperror.h"

// A text that is no valid integer: "'<text>' is not a valid integer value".
class ConvertError : public AppError
{
public:
    using AppError::AppError;
};
