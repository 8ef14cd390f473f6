#pragma once
// The host's operator mode (--operator), off by default: a program that drives the stations the
// way an operator does (a soak test, a plant simulation) types on the real screens through the
// host's standard input and reads on its standard output what the screens showed.
//
// Commands, one a line:
//   key SEQUENCE   a key pressed on the focused control ("F5", "Return", "Alt+F10")
//   type TEXT      the text typed there, key by key
//   click NAMES    the first visible, enabled button named so (object name or caption; several
//                  names separated by "|") clicked; else the first label showing that text
//                  pressed with the mouse (a tile that takes clicks)
//   show NAME      reports "shown NAME TEXT": what the visible control named NAME (object name)
//                  shows, looked up in the active window first
//   grab FILE      a picture of the active window saved to FILE (PNG)
//   quit           every screen's loop ends and the host with them (at the latest 3 s later)
// Each command answers "done N" (N counts the commands) once its handling returned.
// Reports, one a line, fields separated by tabs:
//   window NAME TITLE TEXT      a modal window became the active one (a box, a screen)
//   confirmed MS_READY MS_COMMIT ID NUMBER LABEL
//                               a weighing committed; the milliseconds from the event that
//                               started its confirmation to the commit and to the screen being
//                               ready again (-1 when a box opened meanwhile)

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

// Times the outermost event of each event loop: a confirmation is reported with the time the
// event that started it (a key, a scale frame, a read label) took.
class AplicacaoOperador : public QApplication
{
    Q_OBJECT
public:
    AplicacaoOperador(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Called by the operator hook when a weighing committed inside the current event.
    void anotarConfirmacao(const QString &dados);

signals:
    void confirmacaoPronta(const QString &linha);

private:
    struct Quadro
    {
        qint64 inicioNs = 0;
        int nivelLaco = 0;
        bool externo = false;
        bool abriuLaco = false;
        QStringList confirmacoes; // "MS_COMMIT\tID\tNUMBER\tLABEL"
    };
    QElapsedTimer m_relogio;
    std::vector<Quadro> m_quadros;
};

class OperadorRemoto : public QObject
{
    Q_OBJECT
public:
    explicit OperadorRemoto(AplicacaoOperador &app);
    ~OperadorRemoto() override;

public slots:
    void executar(const QString &linha);
    void pesagemGravada(double idPesagem, int numero, const QString &etiqueta);

private:
    void vigiar();
    void escrever(const QString &linha);
    QWidget *alvoDoTeclado() const;

    AplicacaoOperador &m_app;
    QTimer m_vigia;
    QPointer<QWidget> m_janelaAtiva;
    QSet<QObject *> m_ligados;
    int m_comandos = 0;
    std::shared_ptr<std::atomic<bool>> m_vivo = std::make_shared<std::atomic<bool>>(true);
};
