-- An unversioned store whose picture-hash update fails half way through the migration (as a
-- crash would stop it): the migration must leave the store exactly as it was.
CREATE TABLE contactValues (localId integer, valueName integer, scope integer, value text);
CREATE TABLE tags (localId integer, visibility integer, deleteAfterLogout integer, systemTag integer, tag text NOT NULL COLLATE NOCASE);
CREATE TABLE communicationChannels (localId integer NOT NULL, status integer NOT NULL, type integer NOT NULL, id text COLLATE NOCASE, isDefault integer DEFAULT 0, role integer DEFAULT 30032, scope integer DEFAULT 0, account text NOT NULL, remove integer, statusText text);
INSERT INTO contactValues VALUES (2, 934, 0, 'abc123');
INSERT INTO tags VALUES (2, 1, 0, 0, 'Friends');
INSERT INTO communicationChannels VALUES (2, 1, 10, '815', 1, 30032, 0, '4711', NULL, '');
CREATE TRIGGER failOnUpdate BEFORE UPDATE ON contactValues BEGIN SELECT RAISE(ABORT, 'simulated failure'); END;
