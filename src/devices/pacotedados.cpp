#include "devices/pacotedados.h"

#include <QIODevice>

CortadorPacotes::CortadorPacotes(QByteArray inicio, QByteArray fim, bool linhas)
{
    configurar(std::move(inicio), std::move(fim), linhas);
}

void CortadorPacotes::configurar(QByteArray inicio, QByteArray fim, bool linhas)
{
    m_inicio = std::move(inicio);
    m_fim = std::move(fim);
    m_linhas = linhas;
    m_buffer.clear();
}

QList<QByteArray> CortadorPacotes::alimentar(const QByteArray &dados)
{
    QList<QByteArray> pacotes;
    if (dados.isEmpty())
        return pacotes;
    if (m_inicio.isEmpty() && m_fim.isEmpty() && !m_linhas) {
        pacotes.append(dados);
        return pacotes;
    }
    m_buffer.append(dados);
    if (!m_inicio.isEmpty() && !m_fim.isEmpty())
        cortarInicioFim(pacotes);
    else if (!m_fim.isEmpty())
        cortarFim(pacotes);
    else if (!m_inicio.isEmpty())
        cortarInicio(pacotes);
    else
        cortarLinhas(pacotes);
    if (m_buffer.size() > m_maximo)
        m_buffer.clear();
    return pacotes;
}

void CortadorPacotes::cortarInicioFim(QList<QByteArray> &pacotes)
{
    qsizetype pos = 0;
    for (;;) {
        const qsizetype i = m_buffer.indexOf(m_inicio, pos);
        if (i < 0) {
            // Keep a tail that may be the first bytes of a start string split across reads.
            const qsizetype manter = std::min<qsizetype>(m_inicio.size() - 1, m_buffer.size() - pos);
            m_buffer.remove(0, m_buffer.size() - manter);
            return;
        }
        const qsizetype f = m_buffer.indexOf(m_fim, i + m_inicio.size());
        const qsizetype outro = m_buffer.indexOf(m_inicio, i + m_inicio.size());
        if (outro >= 0 && (f < 0 || outro < f)) {
            pos = outro;
            continue;
        }
        if (f < 0) {
            m_buffer.remove(0, i);
            return;
        }
        const qsizetype fimPacote = f + m_fim.size();
        pacotes.append(m_buffer.sliced(i, fimPacote - i));
        pos = fimPacote;
    }
}

void CortadorPacotes::cortarFim(QList<QByteArray> &pacotes)
{
    qsizetype pos = 0;
    for (;;) {
        const qsizetype f = m_buffer.indexOf(m_fim, pos);
        if (f < 0)
            break;
        const qsizetype fimPacote = f + m_fim.size();
        pacotes.append(m_buffer.sliced(pos, fimPacote - pos));
        pos = fimPacote;
    }
    m_buffer.remove(0, pos);
}

void CortadorPacotes::cortarInicio(QList<QByteArray> &pacotes)
{
    qsizetype i = m_buffer.indexOf(m_inicio);
    if (i < 0) {
        const qsizetype manter = std::min<qsizetype>(m_inicio.size() - 1, m_buffer.size());
        m_buffer.remove(0, m_buffer.size() - manter);
        return;
    }
    for (;;) {
        const qsizetype proximo = m_buffer.indexOf(m_inicio, i + m_inicio.size());
        if (proximo < 0)
            break;
        pacotes.append(m_buffer.sliced(i, proximo - i));
        i = proximo;
    }
    m_buffer.remove(0, i);
}

void CortadorPacotes::cortarLinhas(QList<QByteArray> &pacotes)
{
    qsizetype pos = 0;
    const qsizetype n = m_buffer.size();
    for (qsizetype k = 0; k < n; ++k) {
        const char c = m_buffer[k];
        if (c != '\r' && c != '\n')
            continue;
        // A CR ends its line at once, whatever follows (a scale answering a request must not wait
        // for the next frame); the LF of a CR LF then ends an empty line, which is dropped. So a line
        // looks the same however the reads split it.
        const qsizetype fimLinha = k + 1;
        if (k > pos)
            pacotes.append(m_buffer.sliced(pos, fimLinha - pos));
        pos = fimLinha;
    }
    m_buffer.remove(0, pos);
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
    for (const QByteArray &p : pacotes)
        emit pacote(p);
}

void PacoteDados::lerDispositivo()
{
    if (!m_dispositivo)
        return;
    const QByteArray dados = m_dispositivo->readAll();
    alimentar(dados);
}
