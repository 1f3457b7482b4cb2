#pragma once

#include "colour/apperror.h"

// The scheme file could not be written: "Unable to write to <full path>".
class IniFileError : public AppError
{
public:
    using AppError::AppError;
};
