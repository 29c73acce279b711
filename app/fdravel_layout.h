// The stored layout of the main window.
#pragma once

#include "form_layout.h"

extern const FormLayout kFdravelLayout;
