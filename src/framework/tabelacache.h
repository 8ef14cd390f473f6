#pragma once

#include "plugin/database.h"
#include "plugin/dataset.h"
#include "plugin/utilities.h"

#include <QList>
#include <QSqlRecord>

// A query held in cached updates: the rows its statement read, the record being inserted or
// edited, and the log of posted changes that a save writes in one transaction through the
// update statements. Those texts are the program's constants; each ":COLUNA" is bound to the
// record's value and each ":OLD_COLUNA" to the value as read.
class TabelaCache
{
public:
    using Estado = RegistroEmEdicao::Estado;

    TabelaCache(Dataset &consulta, QString sqlInsert, QString sqlModify, QString sqlDelete);
    virtual ~TabelaCache() = default;

    Dataset &consulta() { return m_consulta; }
    Database &database() { return m_db ? *m_db : dataBase(); }
    void setDatabase(Database *db) { m_db = db; }

    Estado estado() const { return m_registro.estado; }
    bool editando() const { return m_registro.estado != Estado::Consulta; }
    const RegistroEmEdicao *registroAtual() const { return &m_registro; }

    QVariant campo(const QString &nome) const;
    void setCampo(const QString &nome, const QVariant &valor);

    virtual void Insert();
    // Edits the current row; right after a failed save, the record that was posted comes back.
    virtual void Edit();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();
    virtual void ApplyUpdates();
    // The log was written: forget it and read the rows again.
    virtual void CommitUpdates();
    virtual void CancelUpdates();
    bool UpdatesPending() const { return !m_log.isEmpty(); }
    bool CachedUpdates() const { return true; }

private:
    struct Alteracao
    {
        Estado tipo; // Insercao, Edicao, or Consulta for a deletion
        QSqlRecord original;
        QSqlRecord atual;
    };
    QSqlRecord registroVazio() const;
    void executar(const QString &sql, const QSqlRecord &original, const QSqlRecord &atual);

    Dataset &m_consulta;
    Database *m_db = nullptr;
    QString m_insert, m_modify, m_delete;
    RegistroEmEdicao m_registro;
    QList<Alteracao> m_log;
    bool m_postadoUltimo = false;
};
