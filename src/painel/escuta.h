#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;
struct pg_conn;

// The board's one listening session: LISTEN on the channel the database's triggers notify,
// whatever the number of pages. Its socket is watched by the event loop, so a notification is
// read as soon as it arrives and a lost server is known at once; it then tries again every
// second until the server is back.
namespace painel {

class Escuta : public QObject
{
    Q_OBJECT
public:
    using Parametros = QList<QPair<QByteArray, QByteArray>>;
    // parametros: libpq keywords and values (the password among them is never logged).
    Escuta(Parametros parametros, QByteArray canal, QObject *parent = nullptr);
    ~Escuta() override;

    void iniciar();
    bool conectada() const { return m_conexao != nullptr; }
    qint64 recebidas() const { return m_recebidas; }

signals:
    void notificacao(const QByteArray &payload);
    // true once listening (again); false when the session was lost or could not be made.
    void estado(bool conectada, const QString &motivo);

private:
    void conectar();
    void ler();
    void perder(const QString &motivo);

    Parametros m_parametros;
    QByteArray m_canal;
    pg_conn *m_conexao = nullptr;
    std::unique_ptr<QSocketNotifier> m_vigia;
    QTimer m_novaTentativa;
    qint64 m_recebidas = 0;
    bool m_avisouFalha = false;
};

} // namespace painel
