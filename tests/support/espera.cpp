#include "espera.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool esperar(const std::function<bool()> &condicao, int ms)
{
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return condicao();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A short pause between two looks at the condition: the wait still ends when it holds.
        QThread::msleep(2);
    }
    return true;
}

bool Ritmo::proximo()
{
    std::unique_lock trava(m_mutex);
    return !m_mudou.wait_for(trava, m_intervalo, [this] { return m_parado; });
}

void Ritmo::parar()
{
    {
        std::lock_guard trava(m_mutex);
        m_parado = true;
    }
    m_mudou.notify_all();
}
