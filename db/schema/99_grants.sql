-- Privileges of the group role vordo_user (the login roles are its members): usage of every
-- schema of the ERP and all rights on its tables, views, sequences and functions.

SELECT format('GRANT USAGE ON SCHEMA %1$I TO vordo_user', n.nspname),
       format('GRANT ALL ON ALL TABLES IN SCHEMA %1$I TO vordo_user', n.nspname),
       format('GRANT ALL ON ALL SEQUENCES IN SCHEMA %1$I TO vordo_user', n.nspname),
       format('GRANT ALL ON ALL FUNCTIONS IN SCHEMA %1$I TO vordo_user', n.nspname)
  FROM pg_namespace n
 WHERE n.nspname LIKE 'vordo%' OR n.nspname LIKE 'pkg\_%'
 ORDER BY n.nspname \gexec

-- The base tables behind the session-private views stay out of reach: through them one
-- session would see another's rows. The views reach them with their owner's rights.
REVOKE ALL ON vordo.vordo_session_dados FROM vordo_user;
REVOKE ALL ON vordo.clausula_in_dados FROM vordo_user;
REVOKE ALL ON vordo_fis.inconsistencia_contabilizacao_dados FROM vordo_user;

-- The stations read the schema version; only the loader and the upgrade write it.
REVOKE ALL ON vordo.versao_esquema FROM vordo_user;
GRANT SELECT ON vordo.versao_esquema TO vordo_user;
