#pragma once

#include "painel/avisos.h"
#include "painel/escuta.h"
#include "painel/quadro.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QTcpSocket>
#include <QTimer>

// The board's web server: the page, and one event stream per open page that carries the board
// of its line and date whenever the database says something changed. However many pages are
// open, a change costs the database one read of each line and date being shown, and the same
// bytes go to every page showing it.
namespace painel {

struct Configuracao
{
    QString servidorBanco; // host[:port]/database
    QString usuario;
    QString senha;
    QByteArray token; // empty: no token asked for
    Opcoes opcoes;
    int esperaMs = 25; // changes arriving within this time are read once
};

struct Contagem
{
    qint64 notificacoes = 0;
    qint64 leituras = 0; // reads of one line and date
    qint64 eventos = 0;  // board events written to pages
    qint64 bytes = 0;
    int paginasMax = 0;
};

class Servidor : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit Servidor(Configuracao c, QObject *parent = nullptr);
    ~Servidor() override;

    void iniciar();
    const Contagem &contagem() const { return m_contagem; }
    int paginas() const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Pagina
    {
        QPointer<QTcpSocket> socket;
        Tema tema;
    };

    void servirPagina(const QHttpServerRequest &request, QTcpSocket *socket);
    void abrirEventos(const QHttpServerRequest &request, QTcpSocket *socket);
    void recusar(const QHttpServerRequest &request, QTcpSocket *socket, int status, const QByteArray &texto);
    Tema temaPedido(const QHttpServerRequest &request);
    void aoNotificar(const QByteArray &payload);
    void aoMudarEscuta(bool conectada, const QString &motivo);
    void agendar();
    void atualizar();
    bool abrirBanco();
    QByteArray evento(const Tema &tema);
    void enviar(const Tema &tema, const QByteArray &dados);
    void enviar(QTcpSocket *socket, const QByteArray &dados);
    void manterVivas();
    void esquecerFechadas();

    Configuracao m_c;
    std::unique_ptr<Escuta> m_escuta;
    QSqlDatabase m_db;
    bool m_bancoOk = false;
    Memoria m_memoria;
    QList<Pagina> m_paginas;
    QHash<Tema, QByteArray> m_ultimo;
    QJsonObject m_linhas;
    QTimer m_espera;
    QTimer m_vivas;
    QTimer m_relogio;
    Contagem m_contagem;
};

} // namespace painel
