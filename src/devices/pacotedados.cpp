#include "devices/pacotedados.h"

#include <QIODevice>

#include <cstring>

CortadorPacotes::CortadorPacotes(QByteArray inicio, QByteArray fim, bool linhas)
{
    configurar(std::move(inicio), std::move(fim), linhas);
}

void CortadorPacotes::configurar(QByteArray inicio, QByteArray fim, bool linhas)
{
    m_inicio = std::move(inicio);
    m_fim = std::move(fim);
    m_linhas = linhas;
    limpar();
}

void CortadorPacotes::limpar()
{
    m_buffer.clear();
    m_varrido = 0;
    m_estado = Estado::Procurando;
}

QList<QByteArray> CortadorPacotes::alimentar(const QByteArray &dados)
{
    QList<QByteArray> pacotes;
    if (dados.isEmpty())
        return pacotes;
    if (m_inicio.isEmpty() && m_fim.isEmpty() && !m_linhas) {
        if (dados.size() <= m_maximo)
            pacotes.append(dados);
        return pacotes;
    }
    m_buffer.append(dados);
    qsizetype manter = 0; // where the bytes still needed begin
    qsizetype pos = 0;    // the first byte not decided yet
    if (!m_inicio.isEmpty() && !m_fim.isEmpty())
        pos = cortarInicioFim(pacotes, manter);
    else if (!m_fim.isEmpty())
        pos = cortarFim(pacotes, manter);
    else if (!m_inicio.isEmpty())
        pos = cortarInicio(pacotes, manter);
    else
        pos = cortarLinhas(pacotes, manter);
    m_buffer.remove(0, manter);
    m_varrido = pos - manter;
    return pacotes;
}

CortadorPacotes::Casa CortadorPacotes::casa(const QByteArray &texto, qsizetype pos) const
{
    const qsizetype n = std::min(texto.size(), m_buffer.size() - pos);
    if (std::memcmp(m_buffer.constData() + pos, texto.constData(), size_t(n)) != 0)
        return Casa::Nao;
    return n == texto.size() ? Casa::Sim : Casa::Talvez;
}

// A packet begun at `inicioPacote` that has not ended before `pos` cannot end within the limit.
bool CortadorPacotes::longoDemais(qsizetype inicioPacote, qsizetype pos, qsizetype fimTamanho) const
{
    return pos + fimTamanho - inicioPacote > m_maximo;
}

// Each step decides the byte at `pos` from the bytes at and after it; when they are not all here
// yet (a string may begin there) the step waits for the next read instead of guessing.
qsizetype CortadorPacotes::cortarInicioFim(QList<QByteArray> &pacotes, qsizetype &b)
{
    const qsizetype n = m_buffer.size();
    qsizetype p = m_varrido;
    while (p < n) {
        if (m_estado != Estado::Dentro) {
            const void *achado = std::memchr(m_buffer.constData() + p, m_inicio.front(), size_t(n - p));
            if (!achado)
                return b = n;
            p = static_cast<const char *>(achado) - m_buffer.constData();
            const Casa c = casa(m_inicio, p);
            if (c == Casa::Talvez)
                return b = p;
            if (c == Casa::Sim) {
                b = p;
                m_estado = Estado::Dentro;
                p += m_inicio.size();
            } else {
                ++p;
            }
            continue;
        }
        if (longoDemais(b, p, m_fim.size())) {
            m_estado = Estado::Procurando; // look for the next start from here
            continue;
        }
        const Casa f = casa(m_fim, p);
        if (f == Casa::Talvez)
            return p;
        if (f == Casa::Sim) {
            p += m_fim.size();
            pacotes.append(m_buffer.sliced(b, p - b));
            m_estado = Estado::Procurando;
            continue;
        }
        const Casa i = casa(m_inicio, p);
        if (i == Casa::Talvez)
            return p;
        if (i == Casa::Sim) {
            b = p;
            p += m_inicio.size();
        } else {
            ++p;
        }
    }
    if (m_estado != Estado::Dentro)
        b = p;
    return p;
}

qsizetype CortadorPacotes::cortarFim(QList<QByteArray> &pacotes, qsizetype &b)
{
    const qsizetype n = m_buffer.size();
    qsizetype p = m_varrido;
    while (p < n) {
        if (m_estado != Estado::Descartando && longoDemais(b, p, m_fim.size()))
            m_estado = Estado::Descartando; // drop up to and including the next stop
        const Casa f = casa(m_fim, p);
        if (f == Casa::Talvez)
            break;
        if (f == Casa::Nao) {
            ++p;
            continue;
        }
        p += m_fim.size();
        if (m_estado != Estado::Descartando)
            pacotes.append(m_buffer.sliced(b, p - b));
        m_estado = Estado::Procurando;
        b = p;
    }
    if (m_estado == Estado::Descartando)
        b = p;
    return p;
}

qsizetype CortadorPacotes::cortarInicio(QList<QByteArray> &pacotes, qsizetype &b)
{
    const qsizetype n = m_buffer.size();
    qsizetype p = m_varrido;
    while (p < n) {
        if (m_estado == Estado::Dentro && p - b > m_maximo)
            m_estado = Estado::Procurando; // too long: dropped, up to the next start
        const Casa c = casa(m_inicio, p);
        if (c == Casa::Talvez)
            break;
        if (c == Casa::Nao) {
            ++p;
            continue;
        }
        if (m_estado == Estado::Dentro)
            pacotes.append(m_buffer.sliced(b, p - b));
        m_estado = Estado::Dentro;
        b = p;
        p += m_inicio.size();
    }
    if (m_estado != Estado::Dentro)
        b = p;
    return p;
}

qsizetype CortadorPacotes::cortarLinhas(QList<QByteArray> &pacotes, qsizetype &b)
{
    const qsizetype n = m_buffer.size();
    qsizetype p = m_varrido;
    for (; p < n; ++p) {
        const char c = m_buffer[p];
        if (c != '\r' && c != '\n') {
            // This character and the break still to come would not fit.
            if (p + 2 - b > m_maximo)
                m_estado = Estado::Descartando;
            continue;
        }
        // A CR ends its line at once, whatever follows (a scale answering a request must not wait
        // for the next frame); the LF of a CR LF then ends an empty line, which is dropped.
        if (p > b && m_estado != Estado::Descartando)
            pacotes.append(m_buffer.sliced(b, p + 1 - b));
        m_estado = Estado::Procurando;
        b = p + 1;
    }
    if (m_estado == Estado::Descartando)
        b = p;
    return p;
}

PacoteDados::PacoteDados(QObject *parent) : QObject(parent) {}

void PacoteDados::setDispositivo(QIODevice *dispositivo)
{
    if (m_dispositivo == dispositivo)
        return;
    disconnect(m_conexao);
    m_cortador.limpar();
    m_dispositivo = dispositivo;
    if (dispositivo)
        m_conexao = connect(dispositivo, &QIODevice::readyRead, this, &PacoteDados::lerDispositivo);
}

void PacoteDados::configurar(const QByteArray &inicio, const QByteArray &fim, bool linhas)
{
    m_cortador.configurar(inicio, fim, linhas);
}

void PacoteDados::alimentar(const QByteArray &dados)
{
    const QList<QByteArray> pacotes = m_cortador.alimentar(dados);
    const quint64 descartes = m_descartes;
    for (const QByteArray &p : pacotes) {
        if (m_descartes != descartes)
            return;
        emit pacote(p);
    }
}

void PacoteDados::descartarPendentes()
{
    ++m_descartes;
    m_cortador.limpar();
    if (m_dispositivo && m_dispositivo->isOpen())
        m_dispositivo->readAll();
}

void PacoteDados::lerDispositivo()
{
    if (!m_dispositivo)
        return;
    const QByteArray dados = m_dispositivo->readAll();
    alimentar(dados);
}
