#pragma once

#include "espera.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QTcpServer>

#include <functional>

// A network label printer in the test's own process: every connection's bytes, in order,
// with the time (ms since the printer was created) its first byte arrived.
class ImpressoraRede
{
public:
    ImpressoraRede();
    QString porta() const; // "tcp://127.0.0.1:<port>"
    // Pumps events until `n` connections have ended, or the timeout passes.
    bool esperarTrabalhos(int n, int timeoutMs = 10000);

    struct Trabalho
    {
        QByteArray dados;
        qint64 chegada = -1;
        bool fechado = false;
    };
    QList<Trabalho> trabalhos;

private:
    QTcpServer m_servidor;
    QElapsedTimer m_relogio;
};

QByteArray lerArquivo(const QString &caminho);

// Messages a label job showed: text, font size, alarm.
struct AvisosRegistrados
{
    struct Aviso
    {
        QString texto;
        int tamanho = 0;
        bool alarme = false;
    };
    QList<Aviso> lista;
    std::function<void(const QString &, int, bool)> coletor();
    QStringList textos() const;
};
