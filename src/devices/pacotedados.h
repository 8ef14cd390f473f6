#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QPointer>

// Cuts packets out of a byte stream, whatever the chunks it arrives in. Packets keep their start
// and stop strings.
//  - start and stop: from a start string up to and including the next stop string; bytes outside
//    are dropped. A second start before the stop restarts the packet there, so a frame whose stop
//    was lost on the line does not swallow the next one.
//  - stop only: everything up to and including the stop string.
//  - start only: a start string and what follows, up to the next start string.
//  - neither, with line mode: lines ended by CR or LF; a line keeps the one character that ended
//    it (the CR of a CR LF) and lines made only of line breaks are dropped.
//  - neither, without line mode: every chunk as it arrives.
// A packet that grows past the limit without its end is dropped.
class CortadorPacotes
{
public:
    CortadorPacotes() = default;
    CortadorPacotes(QByteArray inicio, QByteArray fim, bool linhas = false);

    void configurar(QByteArray inicio, QByteArray fim, bool linhas = false);
    void setTamanhoMaximo(qsizetype bytes) { m_maximo = bytes; }
    QByteArray inicio() const { return m_inicio; }
    QByteArray fim() const { return m_fim; }

    // Appends `dados` and returns the packets completed by them, in order.
    QList<QByteArray> alimentar(const QByteArray &dados);
    // Drops any partial packet (buffers cleared, port reopened).
    void limpar() { m_buffer.clear(); }
    qsizetype pendente() const { return m_buffer.size(); }

private:
    void cortarInicioFim(QList<QByteArray> &pacotes);
    void cortarFim(QList<QByteArray> &pacotes);
    void cortarInicio(QList<QByteArray> &pacotes);
    void cortarLinhas(QList<QByteArray> &pacotes);

    QByteArray m_inicio;
    QByteArray m_fim;
    bool m_linhas = false;
    QByteArray m_buffer;
    qsizetype m_maximo = 64 * 1024;
};

// The packet component bound to a device: reads whatever the device delivers and emits one signal
// per packet. Binding to another device (or to none) drops the partial packet.
class PacoteDados : public QObject
{
    Q_OBJECT
public:
    explicit PacoteDados(QObject *parent = nullptr);

    void setDispositivo(QIODevice *dispositivo);
    QIODevice *dispositivo() const { return m_dispositivo; }
    void configurar(const QByteArray &inicio, const QByteArray &fim, bool linhas = false);
    CortadorPacotes &cortador() { return m_cortador; }

    // Feeds bytes that did not come through the bound device (a test, a socket read elsewhere).
    void alimentar(const QByteArray &dados);
    void limpar() { m_cortador.limpar(); }

signals:
    void pacote(const QByteArray &dados);

private:
    void lerDispositivo();

    QPointer<QIODevice> m_dispositivo;
    QMetaObject::Connection m_conexao;
    CortadorPacotes m_cortador;
};
