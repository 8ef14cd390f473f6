#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Runs the event loop until `condicao` holds or `ms` pass; returns the condition's last value.
// Also usable on a thread without an event loop: it then only looks at the condition again and
// again.
bool esperar(const std::function<bool()> &condicao, int ms = 3000);

// The clock of a simulated device on a thread of its own: a scale that talks every so many ms, a
// printer that takes its data a little at a time, a sampler of the server's sessions. It sets the
// device's pace, never how long a test waits for an outcome: a test waits with esperar().
class Ritmo
{
public:
    explicit Ritmo(std::chrono::milliseconds intervalo) : m_intervalo(intervalo) {}

    // Lets one interval pass; false, at once, once parar() was called.
    bool proximo();
    // Ends the pace: a thread in proximo() returns from it now.
    void parar();

private:
    const std::chrono::milliseconds m_intervalo;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_parado = false;
};
