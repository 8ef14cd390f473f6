#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QPointer>

// Cuts packets out of a byte stream. The packets depend only on the bytes, never on how the reads
// split them, and every byte is looked at once, so a read costs time in proportion to its size.
// Packets keep their start and stop strings.
//  - start and stop: from a start string up to and including the next stop string; bytes outside
//    are dropped. A second start before the stop restarts the packet there, so a frame whose stop
//    was lost on the line does not swallow the next one. Where a stop and a start begin at the
//    same byte (a stop that begins with the start string) the stop wins.
//  - stop only: everything up to and including the stop string.
//  - start only: a start string and what follows, up to the next start string.
//  - neither, with line mode: lines ended by CR or LF; a line keeps the one character that ended
//    it (the CR of a CR LF) and lines made only of line breaks are dropped.
//  - neither, without line mode: every chunk as it arrives.
// No packet is longer than the limit (stop string included): a packet that cannot end within it
// is dropped, and what follows it up to the next end (stop string, line break) or start goes too,
// so that no tail of it glues onto the next packet. The bytes kept between reads stay within the
// limit and the length of a start string.
class CortadorPacotes
{
public:
    CortadorPacotes() = default;
    CortadorPacotes(QByteArray inicio, QByteArray fim, bool linhas = false);

    void configurar(QByteArray inicio, QByteArray fim, bool linhas = false);
    void setTamanhoMaximo(qsizetype bytes) { m_maximo = bytes; }
    qsizetype tamanhoMaximo() const { return m_maximo; }
    QByteArray inicio() const { return m_inicio; }
    QByteArray fim() const { return m_fim; }

    // Appends `dados` and returns the packets completed by them, in order.
    QList<QByteArray> alimentar(const QByteArray &dados);
    // Drops any partial packet (buffers cleared, port reopened).
    void limpar();
    qsizetype pendente() const { return m_buffer.size(); }

private:
    enum class Casa { Nao, Talvez, Sim }; // Talvez: the bytes so far are a prefix of the string
    enum class Estado { Procurando, Dentro, Descartando };

    Casa casa(const QByteArray &texto, qsizetype pos) const;
    bool longoDemais(qsizetype inicioPacote, qsizetype pos, qsizetype fimTamanho) const;
    qsizetype cortarInicioFim(QList<QByteArray> &pacotes, qsizetype &b);
    qsizetype cortarFim(QList<QByteArray> &pacotes, qsizetype &b);
    qsizetype cortarInicio(QList<QByteArray> &pacotes, qsizetype &b);
    qsizetype cortarLinhas(QList<QByteArray> &pacotes, qsizetype &b);

    QByteArray m_inicio;
    QByteArray m_fim;
    bool m_linhas = false;
    // m_buffer begins where the current packet (or the search for one) begins; m_varrido bytes of
    // it have been decided already and are not looked at again.
    QByteArray m_buffer;
    qsizetype m_varrido = 0;
    Estado m_estado = Estado::Procurando;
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
    // Drops everything received and not handed on yet: the packets of the read being handed on
    // that follow the current one, the partial packet and what the device holds unread.
    void descartarPendentes();

signals:
    void pacote(const QByteArray &dados);

private:
    void lerDispositivo();

    QPointer<QIODevice> m_dispositivo;
    QMetaObject::Connection m_conexao;
    CortadorPacotes m_cortador;
    quint64 m_descartes = 0; // a read being handed on stops when this changes
};
