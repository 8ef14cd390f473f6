#pragma once

#include <functional>

// Runs the event loop until `condicao` holds or `ms` pass; returns the condition's last value.
bool esperar(const std::function<bool()> &condicao, int ms = 3000);
